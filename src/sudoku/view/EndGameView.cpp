#include "sudoku/view/EndGameView.h"

#include <algorithm>

#include "mobile/locale/LocaleManager.h"
#include "sudoku/utils/ClockText.h"
#include "sudoku/view/TextRoom.h"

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
constexpr double kPlatesY = 160, kPlateGap = 20, kLineInset = 10, kLinePadY = 4, kLineSize = 28;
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
  _timePlate = gameImage("Inicial_BlocoTexto");
  _bestTimePlate = gameImage("Inicial_BlocoTexto");
  const auto& leftPlate = _timePlate;
  const auto& rightPlate = _bestTimePlate;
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

  // Both lines have the same room on their plates; showTimes fits their texts in it.
  const platform::Rect room = textRoom("Inicial_BlocoTexto", plateWidth, plateHeight, std::nullopt,
                                       {0, 0, plateWidth, plateHeight}, kLineSize, kLineInset, kLinePadY);
  _timeLine = caption(room.width, room.height, "", kLineSize, kInk);
  _timeLine->setPosition(leftPlate->x() + room.x, kPlatesY + room.y);
  content()->addChild(_timeLine);
  _bestTimeLine = caption(room.width, room.height, "", kLineSize, kInk);
  _bestTimeLine->setPosition(rightPlate->x() + room.x, kPlatesY + room.y);
  content()->addChild(_bestTimeLine);

  const std::string zeros = "00";
  showTimes(LocaleManager::getString("game.endgame.time", {zeros, zeros}),
            LocaleManager::getString("game.endgame.best_time", {zeros, zeros}));
}

void EndGameView::showTimes(const std::string& time, const std::string& best) {
  // The two plates read alike: both at the size that fits the longer text.
  const double size = std::min(fittingTextSize(time, kLineSize, _timeLine->boxWidth(), _timeLine->boxHeight()),
                               fittingTextSize(best, kLineSize, _bestTimeLine->boxWidth(), _bestTimeLine->boxHeight()));
  setTextSize(*_timeLine, size);
  _timeLine->setText(time);
  setTextSize(*_bestTimeLine, size);
  _bestTimeLine->setText(best);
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
  const std::string bestMinutes = utils::twoDigits(bestTime / 60), bestSeconds = utils::twoDigits(bestTime % 60);
  showTimes(LocaleManager::getString("game.endgame.time", {minutes, seconds}),
            LocaleManager::getString("game.endgame.best_time", {bestMinutes, bestSeconds}));
}

void EndGameView::updateGameMode(int gameMode, int level) {
  const std::string side = std::to_string(gameMode);
  const std::string mode = LocaleManager::getString("game.gamemode" + side + "x" + side);
  _subtitleText->setText(mode + " | " + LocaleManager::getString("game.level" + std::to_string(level)));
}

}  // namespace sudoku::view
