#include "sudoku/view/PauseGameView.h"

#include "mobile/locale/LocaleManager.h"
#include "sudoku/utils/ClockText.h"

namespace sudoku::view {

namespace scene = platform::scene;
using mobile::locale::LocaleManager;
using mobile::locale::TLFSprite;

namespace {
constexpr std::uint32_t kInk = 0x000000;
constexpr double kPlayX = 316, kHomeX = 530, kHeaderButtonY = -2;
// Content, in design units. Its children start at x = 0: the layout centres the band by the
// bounds of what it holds.
constexpr double kTitleHeight = 90, kTitleSize = 50, kTitleAlpha = 0.8;
constexpr double kButtonWidth = 350, kButtonHeight = 94, kButtonTextSize = 36;
constexpr double kFirstButtonY = 120, kButtonStep = 114;
// Footer row: switch and settings side by side, a little above the banner strip.
constexpr double kRowGap = 40, kFooterLift = 40;

}  // namespace

PauseGameView::PauseGameView() {
  setBackground(backgroundImage("Ingame_BG"));
  buildHeader();
  buildContent();
  buildFooter();
}

void PauseGameView::buildHeader() {
  _timeText = addGameHeader();

  // Resuming is the pause button's counterpart: the same place, the same picture up and down.
  _pauseButton = gameButton("Inicial_BtPlay", "Inicial_BtPlay");
  _pauseButton->setPosition(kPlayX, kHeaderButtonY);
  header()->addChild(_pauseButton);

  _homeButton = gameButton("Inicial_BtHome", "Inicial_BtHome");
  _homeButton->setPosition(kHomeX, kHeaderButtonY);
  header()->addChild(_homeButton);
}

void PauseGameView::buildContent() {
  const std::string title = LocaleManager::getString("game.pause.title");
  _titleText = caption(kButtonWidth, kTitleHeight, title, kTitleSize, kInk);
  _titleText->setAlpha(kTitleAlpha);
  content()->addChild(_titleText);

  _continueBtn = labelledButton("game.continue", kButtonWidth, kButtonHeight, kButtonTextSize, kInk);
  _continueBtn->setY(kFirstButtonY);
  content()->addChild(_continueBtn);

  _menuBtn = labelledButton("game.backtomenu", kButtonWidth, kButtonHeight, kButtonTextSize, kInk);
  _menuBtn->setY(kFirstButtonY + kButtonStep);
  content()->addChild(_menuBtn);
}

void PauseGameView::buildFooter() {
  _soundConfig = gameToggle("Inicial_Bt_SomOn", "Inicial_Bt_SomOff");
  _configButton = gameButton("Inicial_Bt_Configs", "Inicial_Bt_Configs");
  const double rowWidth = _soundConfig->width() + kRowGap + _configButton->width();
  _soundConfig->setX((currentStageWidth - rowWidth) / 2);
  _configButton->setX(_soundConfig->x() + _soundConfig->width() + kRowGap);
  footer()->addChild(_soundConfig);
  footer()->addChild(_configButton);
  marginFooter.y = kFooterLift;
}

void PauseGameView::updateTime(int currentTime) { _timeText->setText(utils::clockText(currentTime)); }

}  // namespace sudoku::view
