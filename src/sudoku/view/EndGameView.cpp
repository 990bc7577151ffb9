#include "sudoku/view/EndGameView.h"

#include "mobile/locale/LocaleManager.h"
#include "sudoku/utils/ClockText.h"

namespace sudoku::view {

namespace scene = platform::scene;
using mobile::locale::LocaleManager;
using mobile::locale::TLFSprite;

namespace {
constexpr std::uint32_t kInk = 0x000000;
constexpr double kHomeX = 530, kHeaderButtonY = -2;
// Content, in design units. Its children start at x = 0: the layout centres the band by the
// bounds of what it holds, here the two plates side by side.
constexpr double kTitleHeight = 80, kTitleSize = 50;
constexpr double kSubtitleY = 80, kSubtitleHeight = 56, kSubtitleSize = 32, kSubtitleAlpha = 0.8;
// One plate under each line, side by side; each line is a little narrower than its plate.
constexpr double kPlatesY = 160, kPlateGap = 20, kLineInset = 10, kLineSize = 28;
// Footer: the two large buttons, Play Again first.
constexpr double kButtonWidth = 350, kButtonHeight = 94, kButtonTextSize = 36, kButtonStep = 114;
constexpr double kFooterLift = 30;

}  // namespace

EndGameView::EndGameView() {
  setBackground(backgroundImage("Ingame_BG"));
  buildHeader();
  buildContent();
  buildFooter();
}

void EndGameView::buildHeader() {
  _timeText = addGameHeader();

  _homeButton = gameButton("Inicial_BtHome", "Inicial_BtHome");
  _homeButton->setPosition(kHomeX, kHeaderButtonY);
  header()->addChild(_homeButton);
}

void EndGameView::buildContent() {
  auto leftPlate = gameImage("Inicial_BlocoTexto");
  auto rightPlate = gameImage("Inicial_BlocoTexto");
  const double plateWidth = leftPlate->width(), plateHeight = leftPlate->height();
  const double width = 2 * plateWidth + kPlateGap;

  const std::string title = LocaleManager::getString("game.endgame.title");
  _titleText = caption(width, kTitleHeight, title, kTitleSize, kInk);
  content()->addChild(_titleText);

  // Until a game has been finished the subtitle repeats the title.
  _subtitleText = caption(width, kSubtitleHeight, title, kSubtitleSize, kInk);
  _subtitleText->setY(kSubtitleY);
  _subtitleText->setAlpha(kSubtitleAlpha);
  content()->addChild(_subtitleText);

  leftPlate->setY(kPlatesY);
  rightPlate->setPosition(plateWidth + kPlateGap, kPlatesY);
  content()->addChild(leftPlate);
  content()->addChild(rightPlate);

  const std::string zeros = "00";
  const double lineWidth = plateWidth - 2 * kLineInset;
  const std::string time = LocaleManager::getString("game.endgame.time", {zeros, zeros});
  _timeLine = caption(lineWidth, plateHeight, time, kLineSize, kInk);
  _timeLine->setPosition(leftPlate->x() + kLineInset, kPlatesY);
  content()->addChild(_timeLine);

  const std::string best = LocaleManager::getString("game.endgame.best_time", {zeros, zeros});
  _bestTimeLine = caption(lineWidth, plateHeight, best, kLineSize, kInk);
  _bestTimeLine->setPosition(rightPlate->x() + kLineInset, kPlatesY);
  content()->addChild(_bestTimeLine);
}

void EndGameView::buildFooter() {
  _continueBtn = labelledButton("game.play_again", kButtonWidth, kButtonHeight, kButtonTextSize, kInk);
  _continueBtn->setX((currentStageWidth - kButtonWidth) / 2);
  footer()->addChild(_continueBtn);

  _menuBtn = labelledButton("game.backtomenu", kButtonWidth, kButtonHeight, kButtonTextSize, kInk);
  _menuBtn->setPosition((currentStageWidth - kButtonWidth) / 2, kButtonStep);
  footer()->addChild(_menuBtn);
  marginFooter.y = kFooterLift;
}

void EndGameView::updateTime(int currentTime, int bestTime) {
  const std::string minutes = utils::twoDigits(currentTime / 60), seconds = utils::twoDigits(currentTime % 60);
  _timeText->setText(utils::clockText(currentTime));
  _timeLine->setText(LocaleManager::getString("game.endgame.time", {minutes, seconds}));
  const std::string bestMinutes = utils::twoDigits(bestTime / 60), bestSeconds = utils::twoDigits(bestTime % 60);
  _bestTimeLine->setText(LocaleManager::getString("game.endgame.best_time", {bestMinutes, bestSeconds}));
}

void EndGameView::updateGameMode(int gameMode, int level) {
  const std::string side = std::to_string(gameMode);
  const std::string mode = LocaleManager::getString("game.gamemode" + side + "x" + side);
  _subtitleText->setText(mode + " | " + LocaleManager::getString("game.level" + std::to_string(level)));
}

}  // namespace sudoku::view
