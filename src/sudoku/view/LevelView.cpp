/*
 * Lays out the level choice screen in the header, content and footer bands that come from the base
 * view. The constructor sets the background and fills the bands once; the only later change made
 * here is the mode label's text. Captions written on pictures share one route: textRoom finds the
 * solid part of the picture at its drawn size, and the text is then fitted inside that box.
 * Positions are worked out from widths already set, so a picture is sized and placed before
 * whatever is aligned to it.
 */
#include "sudoku/view/LevelView.h"

#include <string>

#include "mobile/locale/LocaleManager.h"
#include "platform/core/Log.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/TextRoom.h"

namespace sudoku::view {

using mobile::locale::LocaleManager;
namespace scene = platform::scene;

namespace {

constexpr const char* kFont = LobbyView::FONT_NAME;
constexpr std::uint32_t kInk = 0x2F3B4C;

constexpr double kBackX = 16;
constexpr double kBackY = 40;
constexpr const char* kBackPicture = "Inicial_BtVoltar";
constexpr double kBackTextLeft = 34;  // right of the tab's point and its eyelet
constexpr double kBackTextSize = 32;
constexpr double kLogoRight = 24;
constexpr double kLogoY = 24;
constexpr double kHeaderLineY = 152;

constexpr double kSubtitleHeight = 64;
constexpr double kSubtitleSize = 40;
// The content band is centred by its bounds, so its leftmost picture (the plate under the
// board) sits at 0 and the layout spans kContentWidth.
constexpr double kContentWidth = 600;
// The board spans 20 to 260, which leaves 50 free before the level buttons; those run from 310 to
// 310 + 290 = 600, exactly kContentWidth.
constexpr double kBoardX = 20;
constexpr double kBoardY = 84;
constexpr double kPlateGap = 16;
constexpr double kModeLabelSize = 36;
constexpr double kLevelX = 310;
constexpr double kLevelWidth = 290;
constexpr double kLevelHeight = 84;
// A button's height of 84 plus a gap of 12, so the four tops lie at 84, 180, 276 and 372.
constexpr double kLevelStep = 96;
constexpr double kLevelLabelSize = 36;
// A text keeps this far inside the picture it is written on.
constexpr double kTextPadX = 10, kTextPadY = 6;
// textRoom looks for the text size plus twice this padding: 36 + 2 * 4 = 44 solid rows, where
// kTextPadY would ask for 48.
constexpr double kPlateTextPadY = 4;

constexpr double kFooterMargin = 20;
constexpr double kSideMargin = 40;
constexpr double kSmallPlateWidth = 150;
constexpr double kSmallPlateHeight = 32;

// Changes the object itself and hands the same pointer back, so the call can wrap an addChild
// argument.
scene::DisplayObjectPtr faded(scene::DisplayObjectPtr object) {
  object->setAlpha(LobbyView::CAPTION_ALPHA);
  return object;
}

}  // namespace

LevelView::LevelView() {
  setBackground(backgroundImage("Ingame_BG"));
  buildHeader();
  buildContent();
  buildFooter();
}

void LevelView::buildHeader() {
  _backBtn = gameButton(kBackPicture, kBackPicture);
  const double w = _backBtn->width(), h = _backBtn->height();
  // The room begins 34 units in and ends at the right edge, which keeps the caption off the tab's
  // point.
  const platform::Rect room = textRoom(kBackPicture, w, h, std::nullopt, {kBackTextLeft, 0, w - kBackTextLeft, h},
                                       kBackTextSize, kTextPadX, kTextPadY);
  _backBtn->addChild(captionIn(room, LocaleManager::getString("game.config.back"), kBackTextSize, kInk));
  _backBtn->setPosition(kBackX, kBackY);
  _header->addChild(_backBtn);

  _logo = gameImage(LobbyView::logoTextureName(LocaleManager::getLanguage()));
  _logo->setPosition(currentStageWidth - kLogoRight - _logo->width(), kLogoY);
  _header->addChild(_logo);
  auto line = gameImage("Inicial_LinhaHeader");
  line->setWidth(currentStageWidth);
  line->setPosition(0, kHeaderLineY);
  _header->addChild(line);
}

void LevelView::buildContent() {
  _subtitle =
      textField(kContentWidth, kSubtitleHeight, LocaleManager::getString("game.subtitle"), kFont, kSubtitleSize, kInk);
  _subtitle->setPosition(0, 0);
  _content->addChild(faded(_subtitle));

  // The Classic picture lies over the Advanced one.
  _board4x4 = gameImage("Inicial_Board4x4");
  _board3x3 = gameImage("Inicial_Board3x3");
  for (const auto& board : {_board4x4, _board3x3}) {
    board->setWidth(BOARD_SIDE);
    board->setHeight(BOARD_SIDE);
    board->setPosition(kBoardX, kBoardY);
    _content->addChild(board);
  }

  _modePlate = gameImage("Inicial_BlocoTexto");
  const auto& plate = _modePlate;
  // Centres the plate under the board. A plate 280 wide lands at 20 + (240 - 280) / 2 = 0, the
  // left end of the band.
  const double plateX = kBoardX + (BOARD_SIDE - plate->width()) / 2;
  const double plateY = kBoardY + BOARD_SIDE + kPlateGap;
  plate->setPosition(plateX, plateY);
  _content->addChild(plate);
  platform::Rect room = textRoom("Inicial_BlocoTexto", plate->width(), plate->height(), std::nullopt,
                                 {0, 0, plate->width(), plate->height()}, kModeLabelSize, kTextPadX, kPlateTextPadY);
  // textRoom answers in the plate's own coordinates, but the label is added to the content band
  // beside the plate, so the plate's position is added.
  room.x += plateX, room.y += plateY;
  _modeLabel = captionIn(room, LocaleManager::getString("game.gamemode3x3"), kModeLabelSize, kInk);
  _content->addChild(faded(_modeLabel));

  for (int n = 1; n <= LEVEL_COUNT; ++n) {
    _levelBtns[static_cast<size_t>(n - 1)] = levelButton(n, kBoardY + (n - 1) * kLevelStep);
  }
}

// Builds the face and caption for level n in one sprite, adds it to the content band and returns
// it for _levelBtns. The caller must not add it again.
std::shared_ptr<scene::Sprite> LevelView::levelButton(int n, double y) {
  auto button = std::make_shared<scene::Sprite>();
  button->addChild(gameButton9Slice(PAPER_BUTTON, kLevelWidth, kLevelHeight));
  // The grid has to be the one the face is stretched with, or the solid area measured here would
  // not match the picture drawn.
  const platform::Rect room = textRoom(PAPER_BUTTON, kLevelWidth, kLevelHeight, PAPER_BUTTON_GRID,
                                       {0, 0, kLevelWidth, kLevelHeight}, kLevelLabelSize, kTextPadX, kTextPadY);
  button->addChild(captionIn(room, LocaleManager::getString("game.level" + std::to_string(n)), kLevelLabelSize, kInk));
  button->setPosition(kLevelX, y);
  _content->addChild(button);
  return button;
}

void LevelView::buildFooter() {
  marginFooter.y = kFooterMargin;
  _soundConfig = gameToggle("Inicial_Bt_SomOn", "Inicial_Bt_SomOff");
  _soundConfig->setPosition(kSideMargin, 0);
  _configButton = gameButton("Inicial_Bt_Configs", "Inicial_Bt_Configs");
  // The width is needed to align the button's right edge, so this can only follow its creation.
  _configButton->setPosition(currentStageWidth - kSideMargin - _configButton->width(), 0);
  // A strip of tape under each of the two buttons.
  for (const auto& button : {std::static_pointer_cast<scene::DisplayObject>(_soundConfig),
                             std::static_pointer_cast<scene::DisplayObject>(_configButton)}) {
    auto plate = gameImage("Inicial_BlocoTexto");
    plate->setWidth(kSmallPlateWidth);
    plate->setHeight(kSmallPlateHeight);
    // Centred on the button, with its upper half behind the button's lower edge: for a button 100
    // high the strip runs from 84 to 116.
    plate->setPosition(button->x() + (button->width() - kSmallPlateWidth) / 2,
                       button->height() - kSmallPlateHeight / 2);
    // The strips go in before the buttons so that the buttons are drawn over them.
    _footer->addChild(plate);
  }
  _footer->addChild(_soundConfig);
  _footer->addChild(_configButton);
}

const std::shared_ptr<scene::Sprite>& LevelView::levelBtn(int n) const {
  // Keeps the array index in range: 0 or 5 logs a warning and gets level 1's button instead of
  // reading outside the array.
  if (n < 1 || n > LEVEL_COUNT) {
    platform::log::warn("LevelView", "no level button " + std::to_string(n) + "; level 1 stands in");
    n = 1;
  }
  return _levelBtns[static_cast<size_t>(n - 1)];
}

// Fitting starts from the full label size at each call, so a size reduced for a long name does not
// carry over to a shorter one.
void LevelView::showBoard3x3() {
  setFittedText(*_modeLabel, LocaleManager::getString("game.gamemode3x3"), kModeLabelSize);
}

void LevelView::showBoard4x4() {
  setFittedText(*_modeLabel, LocaleManager::getString("game.gamemode4x4"), kModeLabelSize);
}

}  // namespace sudoku::view
