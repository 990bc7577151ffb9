/*
 * Builds the game screen once, then switches it between two layouts and three states. The
 * constructor makes the 256 cells and 16 number buttons that both layouts share, and layoutBoard
 * places them for one mode. showWaiting, hideGame and showGame work on the same objects through
 * alpha, visibility and touch flags, with showGame undoing the other two. Animations run on a
 * borrowed juggler, so the destructor and dispose both clear them through stopAnimations. The
 * board holder's scale and position double as the zoom state, which layoutBoard resets and
 * relayout keeps.
 */
#include "sudoku/view/GameView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "sudoku/utils/ClockText.h"
#include "sudoku/utils/ZoomSteps.h"

namespace sudoku::view {

namespace scene = platform::scene;
using game::Block;
using game::SelectButton;
using mobile::locale::LocaleManager;
using mobile::locale::TLFSpritePtr;
using mobile::util::DeviceInfo;

namespace {
constexpr const char* kLog = "GameView";
constexpr const char* kEasing = "easeOutBounce";
constexpr const char* kButtonFace = "Inicial_Bt9slices";
constexpr std::uint32_t kBlack = 0x000000;
constexpr double kIpadBoardScale = 0.92;
constexpr double kCellLayerOffset = 2;
// Left edge of the eraser and hint column; the pencil button is aligned to the column's right
// edge, 530 + 104 = 634.
constexpr double kFooterButtonX = 530;
constexpr double kFooterButtonW = 104;
constexpr double kFooterButtonH = 64;
constexpr double kHeaderButtonY = -2;
constexpr double kZoomGap = 8;
constexpr double kPauseTitleY = 135;
constexpr double kPauseTitleAlpha = 0.8;
constexpr double kContinueW = 350;
constexpr double kContinueH = 94;
constexpr double kContinueY = 255;
// An upward lift in design units: resizeMe multiplies it by the stage scale and stops it at the
// header.
constexpr double kContentLift = 15;
constexpr double kFooterLift = 60;
}  // namespace

// Shared by all views and changed by the constructor on an iPad, so it has to be read after a view
// exists.
double GameView::BOARD_BASE_SCALE = 1;

// The order matters. The scale is settled before buildBoard works out the bounds from it, the
// loading texts and the pause cover are centred in those bounds, and showBoard3x3 comes last
// because it touches the cells, the number buttons and the zoom buttons.
GameView::GameView(platform::anim::Juggler& juggler) : _juggler(juggler) {
  if (DeviceInfo::isIpad()) BOARD_BASE_SCALE = kIpadBoardScale;
  setBackground(backgroundImage("Ingame_BG"));
  _bgImage->setWidth(currentStageWidth);
  _bgImage->setHeight(currentStageHeight);
  buildBoard();
  buildCells();
  buildNumberButtons();
  buildFooterButtons();
  buildPencil();
  buildHeader();
  buildLoading();
  buildPauseCover();
  showBoard3x3();
}

// The juggler outlives the view, so whatever still animates is taken off it here, even when
// dispose was not called.
GameView::~GameView() { stopAnimations(); }

// Building.

void GameView::buildBoard() {
  _board3x3 = gameImage("Ingame_Board_3x3");
  _board4x4 = gameImage("Ingame_Board_4x4");
  // The cells take no touches: touches on the board land on its picture.
  _board3x3->setTouchable(true);
  _board4x4->setTouchable(true);
  // Taken from the 3x3 picture and used for both boards. A picture 640 wide gives bounds 588.8
  // wide at scale 0.92. The clip stays fixed while _gameHolder is scaled and moved inside it, so a
  // zoomed board is cut at these edges.
  _boardBounds = {0, 0, _board3x3->width() * BOARD_BASE_SCALE, _board3x3->height() * BOARD_BASE_SCALE};
  _boardClip = gameContainer();
  _boardClip->setClipRect(_boardBounds);
  _gameHolder = gameContainer();
  _gameHolder->addChild(_board3x3);
  _gameHolder->addChild(_board4x4);
  // The cells sit inside _gameHolder with the board pictures, so zoom, pan and fading act on both
  // together.
  _blocksHolder = gameContainer();
  _blocksHolder->setPosition(kCellLayerOffset, kCellLayerOffset);
  _gameHolder->addChild(_blocksHolder);
  _boardClip->addChild(_gameHolder);
  _content->addChild(_boardClip);
}

// Makes the full 16 x 16 set once; changing the mode moves and restyles these cells instead of
// making new ones. The first index runs along x and the second along y, as layoutBoard places
// them.
void GameView::buildCells() {
  for (int i = 0; i < SIDE; ++i) {
    for (int j = 0; j < SIDE; ++j) {
      auto cell = std::make_shared<Block>(_juggler);
      _blocksHolder->addChild(cell);
      cell->initialize(i, j);
      _blocks[i][j] = cell;
    }
  }
}

// The button at index k carries the number k + 1. The zero positions are placeholders until
// layoutBoard initializes the shown buttons again with real ones.
void GameView::buildNumberButtons() {
  for (int k = 0; k < SIDE; ++k) {
    auto button = std::make_shared<SelectButton>();
    button->initialize(0, 0, k + 1);
    _footer->addChild(button);
    _selectButtons[k] = button;
  }
}

void GameView::buildFooterButtons() {
  const double eraseY = DeviceInfo::isIpad() ? 8 : 0;
  // The face and the picture are separate children of the footer, not nested, so whoever moves or
  // scales one must do the same to the other.
  _eraseBackground = gameButton9Slice(kButtonFace, kFooterButtonW, kFooterButtonH);
  _eraseBackground->setPosition(kFooterButtonX, eraseY);
  _eraseButton = gameButton("Inicial_BtErase", "Inicial_BtErase");
  _eraseButton->setPosition(kFooterButtonX, eraseY);
  _hintBackground = gameButton9Slice(kButtonFace, kFooterButtonW, kFooterButtonH);
  _hintBackground->setPosition(kFooterButtonX, 70);
  _hintButton = gameButton("Inicial_BtHint", "Inicial_BtHint");
  _hintButton->setPosition(kFooterButtonX, 70);
  _hintsCounter = bitmapTextField(40, 34, "00", "BoardNumbers", 42, TINT, true);
  _hintsCounter->setAutoScale(true);
  // Placed from the hint button, so that button must have its position first: 530 + 64 = 594 and
  // 70 + 24 = 94.
  _hintsCounter->setPosition(_hintButton->x() + 64, _hintButton->y() + 24);
  for (const scene::DisplayObjectPtr& part : std::vector<scene::DisplayObjectPtr>{
           _eraseBackground, _eraseButton, _hintBackground, _hintButton, _hintsCounter}) {
    _footer->addChild(part);
  }
}

void GameView::buildHeader() {
  _headerBackground = gameImage("Ingame_Header");
  _headerBackground->setWidth(currentStageWidth);
  _headerBackground->setHeight(_headerBackground->height() - 20);
  _header->addChild(_headerBackground);

  _clock = plainText(162, 64, clockText(0), 42, TINT);
  _clock->setHAlign("left");
  _clock->setVAlign("bottom");
  _clock->setPosition(20, -8);
  _header->addChild(_clock);

  _pauseButton = gameButton("Inicial_BtPause", "Inicial_BtPause");
  _pauseButton->setPosition(316, kHeaderButtonY);
  _undoButton = gameButton("Inicial_BtUndo", "Inicial_BtUndo");
  _undoButton->setPosition(424, kHeaderButtonY);
  _homeButton = gameButton("Inicial_BtHome", "Inicial_BtHome");
  _homeButton->setPosition(530, kHeaderButtonY);
  // The two zoom buttons share one slot, since at most one is shown at a time. Both end 8 units
  // left of the pause button, at 316 - 8 = 308, whatever their width, so the pause button has to
  // be placed before them.
  _zoomInButton = gameButton("Inicial_BtZoom+", "Inicial_BtZoom+");
  _zoomOutButton = gameButton("Inicial_BtZoom-", "Inicial_BtZoom-");
  for (auto* zoom : {&_zoomInButton, &_zoomOutButton}) {
    (*zoom)->setPosition(_pauseButton->x() - (*zoom)->width() - kZoomGap, kHeaderButtonY);
  }
  _zoomOutButton->setVisible(false);
  for (const auto& button : {_zoomInButton, _zoomOutButton, _pauseButton, _undoButton, _homeButton}) {
    _header->addChild(button);
  }
}

void GameView::buildLoading() {
  std::vector<std::shared_ptr<scene::Texture>> frames;
  for (const char* name : {"loading_01", "loading_02", "loading_03"}) frames.push_back(gameTexture(name));
  // Three frames at 3 a second make one turn last a second. The clip joins the juggler in
  // showWaiting, not here.
  _loading = std::make_shared<platform::anim::MovieClip>(frames, LOADING_FPS);
  _loading->setLoop(true);
  _loading->setTouchable(false);
  const double middle = _boardBounds.height / 2;
  _loading->setPosition((_boardBounds.width - _loading->width()) / 2, middle - _loading->height());
  _loading->setVisible(false);
  // A child of the content and not of _gameHolder, so it stays fully opaque while the board behind
  // it is dimmed.
  _content->addChild(_loading);

  _loadingText = plainText(_boardBounds.width, 40, LocaleManager::getString("game.loading"), 20, kBlack);
  _loadingText->setPosition(0, middle + 8);
  _loadingText->setVisible(false);
  _content->addChild(_loadingText);
}

// The cover also hangs on the content, outside _gameHolder, so hideGame can dim the board without
// dimming the cover.
void GameView::buildPauseCover() {
  _pauseCover = gameContainer();
  auto title = plainText(_boardBounds.width, 80, LocaleManager::getString("game.pause.title"), 50, kBlack);
  title->setAlpha(kPauseTitleAlpha);
  title->setY(kPauseTitleY);
  _pauseCover->addChild(title);

  _continueButton = gameContainer();
  _continueButton->addChild(gameButton9Slice(kButtonFace, kContinueW, kContinueH));
  // Dark ink: the button's face is nearly white.
  auto label = plainText(kContinueW, kContinueH, LocaleManager::getString("game.continue"), 36, kBlack);
  label->setAlpha(kPauseTitleAlpha);
  _continueButton->addChild(label);
  _continueButton->setPosition((_boardBounds.width - kContinueW) / 2, kContinueY);
  _pauseCover->addChild(_continueButton);
  _pauseCover->setVisible(false);
  _content->addChild(_pauseCover);
}

void GameView::buildPencil() {
  _pencilButton = gameContainer();
  _pencilBackground = gameButton9Slice(kButtonFace, PENCIL_W, PENCIL_H);
  _pencilButton->addChild(_pencilBackground);
  _pencilPicture = gameImage("Inicial_BtPencil");
  _pencilPicture->setTouchable(false);
  _pencilPicture->setPosition(6, (PENCIL_H - _pencilPicture->height()) / 2);
  _pencilButton->addChild(_pencilPicture);
  // No other tool carries a name, but this one switches a mode: its name says which.
  const double labelX = _pencilPicture->x() + _pencilPicture->width();
  // The label gets what the picture leaves free: with the picture ending at 50 it is 170 - 50 - 8
  // = 112 wide, which keeps 8 units clear at the right edge.
  _pencilLabel = captionIn({labelX, 4, PENCIL_W - labelX - 8, PENCIL_H - 8},
                           LocaleManager::getString("game.tool.pencil"), 24, PENCIL_INK);
  _pencilButton->addChild(_pencilLabel);
  // Right-aligned with the column above: 530 + 104 - 170 = 464.
  _pencilButton->setPosition(kFooterButtonX + kFooterButtonW - PENCIL_W, PENCIL_Y);
  _footer->addChild(_pencilButton);
  setPencilOn(false);
}

// Changes the stored mode, the picture and the face colour together. The picture's position was
// worked out once from the unlit picture and is not redone, so the lit one should have the same
// size.
void GameView::setPencilOn(bool on) {
  _pencilOn = on;
  _pencilPicture->setTexture(gameTexture(on ? "Inicial_BtPencilOn" : "Inicial_BtPencil"));
  _pencilBackground->setColor(on ? PENCIL_LIT : TINT);
}

TLFSpritePtr GameView::plainText(double w, double h, const std::string& text, double size, std::uint32_t color) {
  // The cast is unchecked: it relies on textField making a TLFSprite.
  return std::static_pointer_cast<mobile::locale::TLFSprite>(textField(w, h, text, FONT_NAME, size, color));
}

// Layout of a mode.

void GameView::showBoard3x3() { layoutBoard(3, p3x3); }

void GameView::showBoard4x4() { layoutBoard(4, p4x4); }

// Lays out the shared cells and buttons for blocks of `blockSide` cells a side, so 3 gives a grid
// of 9 and 4 one of 16. It can be called again at any time to change the mode.
void GameView::layoutBoard(int blockSide, double pitch) {
  const bool big = blockSide == 4;
  const bool ipad = DeviceInfo::isIpad();
  _side = blockSide * blockSide;
  _board3x3->setVisible(!big);
  _board4x4->setVisible(big);

  // Drops any zoom and pan left from the previous board; the zoom buttons are set to match at the
  // end.
  _gameHolder->setScale(ipad ? BOARD_BASE_SCALE : 1);
  _gameHolder->setPivot(0, 0);
  _gameHolder->setPosition(0, 0);

  for (int k = 0; k < SIDE; ++k) {
    const auto& button = _selectButtons[k];
    const bool shown = k < _side;
    button->setVisible(shown);
    if (!shown) continue;
    const int perRow = big ? 8 : 5;
    const int row = k / perRow;
    // The 9 buttons stand five to a row, with the second row pushed in by 52, about half a step,
    // to centre its four. Number 6 (k = 5) lands at x = 0 + 8 + 52 = 60, y = 70. The 16 stand
    // eight to a row without a shift, so number 9 lands at x = 8, y = 70.
    double x = big ? (k % 8) * 62 + 8 : (k % 5) * 106 + 8 + row * 52;
    double y = row * 70;
    button->setScale(1);
    if (ipad) {
      button->setScale(0.84);
      // The smaller iPad buttons are nudged to stay centred, and the second row moves up: y
      // becomes 70 + 9 - 16 = 63 for 9 numbers and 70 + 9 - 13 = 66 for 16.
      x += 15;
      y += 9;
      if (row == 1) y -= big ? 13 : 16;
    }
    button->initialize(x, y, k + 1);
    button->enabled();
  }

  for (int i = 0; i < SIDE; ++i) {
    for (int j = 0; j < SIDE; ++j) {
      const auto& cell = _blocks[i][j];
      // The integer division adds 2 units for each block border passed. On the 9 x 9 board column
      // 2 is at 2 + 138 = 140 and column 3 at 4 + 207 = 211, a step of 71 instead of 69.
      cell->setPosition(2 * (i / blockSide + 1) + pitch * i, 2 * (j / blockSide + 1) + pitch * j);
      if (big) {
        cell->show4x4Mode();
      } else {
        cell->show3x3Mode();
      }
    }
  }
  _gameHolder->addChild(_blocksHolder);

  _zoomInButton->setVisible(big);
  _zoomOutButton->setVisible(false);
}

// States.

void GameView::setControlsTouchable(bool on) {
  // Covers the tools that enter numbers. Undo, pause, home and zoom are left as they are, so a
  // caller has to handle those itself.
  _blocksHolder->setTouchable(on);
  _hintButton->setTouchable(on);
  _eraseButton->setTouchable(on);
  _pencilButton->setTouchable(on);
  for (const auto& button : _selectButtons) button->setTouchable(on);
}

void GameView::showWaiting() {
  _loading->setVisible(true);
  _loading->play();
  // The check keeps the clip from being added twice when this is called again while already
  // waiting.
  if (!_juggler.contains(_loading.get())) _juggler.add(_loading);
  _loadingText->setVisible(true);
  _gameHolder->setAlpha(WAITING_ALPHA);
  _pauseCover->setVisible(false);
  setControlsTouchable(false);
}

void GameView::showGame() {
  _loading->setVisible(false);
  _loading->stop();
  // A stopped clip left in the juggler would keep the loop drawing at full rate.
  _juggler.remove(_loading.get());
  _loadingText->setVisible(false);
  _gameHolder->setVisible(true);
  _blocksHolder->setVisible(true);
  _gameHolder->setAlpha(1);
  for (const scene::DisplayObjectPtr& part : std::vector<scene::DisplayObjectPtr>{
           _hintButton, _hintsCounter, _undoButton, _pauseButton, _eraseButton, _headerBackground, _clock}) {
    part->setVisible(true);
  }
  _pauseCover->setVisible(false);
  _gameHolder->setTouchable(true);
  setControlsTouchable(true);
  // Cuts short a running intro. Removing a tween leaves its target at the alpha it had reached, so
  // the cells are set to full alpha as well.
  _juggler.removeTweens(_gameHolder);
  for (const auto& column : _blocks) {
    for (const auto& cell : column) {
      _juggler.removeTweens(cell);
      cell->setAlpha(1);
    }
  }
}

void GameView::hideGame() {
  // Hides the numbers while the game is paused. showWaiting does not show the cells again;
  // showGame does.
  _blocksHolder->setVisible(false);
  _blocksHolder->setTouchable(false);
  _gameHolder->setAlpha(WAITING_ALPHA);
  _gameHolder->setTouchable(false);
  _pauseCover->setVisible(true);
  _content->addChild(_pauseCover);
  setControlsTouchable(false);
}

void GameView::introAnimation(std::function<void()> onComplete) {
  _gameHolder->setAlpha(0);
  _juggler.tween(_gameHolder, BOARD_FADE_SECONDS, kEasing, {{"alpha", 1}});
  // Goes through all 256 cells in either mode. Each cell that is not fixed starts 0.004 s after
  // the one before, beginning once the board's 0.5 s fade is over; fixed cells add no time.
  double delay = BOARD_FADE_SECONDS;
  for (const auto& column : _blocks) {
    for (const auto& cell : column) {
      if (cell->isFixed) {
        cell->setAlpha(1);
        continue;
      }
      cell->setAlpha(0);
      _juggler.tween(cell, CELL_FADE_SECONDS, kEasing, {{"alpha", 1}})->delay(delay);
      delay += CELL_FADE_STEP;
    }
  }
  // With 50 free cells the last fade starts at 0.696 s and this call is due at 0.7 s; with none it
  // is due at 0.5 s. It holds the callback but not the view, so whatever the callback refers to
  // must live until then.
  _juggler.delayCall(delay, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// Texts and controls.

std::string GameView::clockText(int seconds) { return utils::clockText(seconds); }

void GameView::setCurrentTime(int seconds) {
  if (seconds < 0) platform::log::warn(kLog, "a negative time (" + std::to_string(seconds) + ") shows as 00:00");
  const std::string text = clockText(seconds);
  // The clock is drawn into a texture; an unchanged text is not drawn again.
  if (_clock->text() != text) _clock->setText(text);
}

void GameView::updateHint(int hints) {
  // Not padded: 3 shows as "3", although the counter starts out as "00".
  const std::string text = std::to_string(hints);
  if (_hintsCounter->text() != text) _hintsCounter->setText(text);
}

// Changes the look alone. The touch flag stays as it was, so the caller decides whether the
// control still reacts.
void GameView::disableChild(scene::DisplayObject& control) { control.setAlpha(DISABLED_CHILD_ALPHA); }

void GameView::enableChild(scene::DisplayObject& control) { control.setAlpha(1); }

void GameView::readjustForNewBannerSettings() {
  // The margins are assigned afresh before they are adjusted, so repeated calls do not add up. The
  // footer ends at 60 - 28 = 32 on an iPad, 60 - 35 = 25 on an iPhone and 60 elsewhere. They must
  // be set before resizeMe, which uses them.
  marginContent.y = kContentLift;
  // The footer's placement already leaves the banner's height below it; this lifts it further.
  marginFooter.y = kFooterLift;
  if (DeviceInfo::isIpad()) {
    marginFooter.y -= 28;
    marginContent.y += 15;
    for (const scene::DisplayObjectPtr& part :
         std::vector<scene::DisplayObjectPtr>{_eraseBackground, _eraseButton, _hintBackground, _hintButton}) {
      part->setScale(0.86);
    }
    _hintButton->setY(70 - 6);
    _hintBackground->setY(70 - 6);
    // The counter keeps its size while the button shrinks, so it is moved by hand to 584, 80 to
    // stay on it.
    _hintsCounter->setPosition(kFooterButtonX + 64 - 10, 70 + 24 - 14);
  }
  if (DeviceInfo::isIphone()) marginFooter.y -= 35;
  resizeMe();
  showAdBlackBkg();
}

void GameView::resizeMe() {
  BaseView::resizeMe();
  if (_content->numChildren() == 0) return;
  // The lift uses room above a centred board; a board that already fills the band from the
  // header down has none, and lifting it would slide it under the header.
  const double headerBottom = _header->numChildren() > 0 ? _header->getBounds(this).bottom() : 0;
  const double lifted = _content->y() - marginContent.y * stageScale();
  // With the header ending at 160 and a lift of 30, content at 200 moves to 170 and content at 175
  // stops at 160. Content at 150, already above that edge, stays at 150.
  _content->setY(std::max(std::min(headerBottom, _content->y()), lifted));
}

void GameView::relayout() {
  BaseView::relayout();
  if (!laidOut() || _side != SIDE) return;
  // The zoom lives inside the board's clip, in design units, so it survives the new scale of
  // the content; the same bounds rule as after a pinch keeps it honest.
  utils::ZoomSteps::keepInBounds(*_gameHolder, _boardBounds, BOARD_BASE_SCALE);
  // Read after keepInBounds, which may have changed the holder. Exactly one of the two buttons is
  // visible afterwards.
  const bool zoomOut = utils::ZoomSteps::showsZoomOut(_gameHolder->scaleX(), BOARD_BASE_SCALE);
  _zoomOutButton->setVisible(zoomOut);
  _zoomInButton->setVisible(!zoomOut);
}

// Can run twice, from dispose and again from the destructor. By then the cells and number buttons
// are null, hence the checks.
void GameView::stopAnimations() {
  _juggler.remove(_loading.get());
  for (const scene::DisplayObjectPtr& part :
       std::vector<scene::DisplayObjectPtr>{_gameHolder, _hintButton, _pauseButton, _headerBackground}) {
    if (part) _juggler.removeTweens(part);
  }
  for (const auto& button : _selectButtons) {
    if (button) _juggler.removeTweens(button);
  }
  for (const auto& column : _blocks) {
    for (const auto& cell : column) {
      if (cell) _juggler.removeTweens(cell);
    }
  }
}

void GameView::dispose() {
  // Must come before the arrays are emptied, because the tweens of cells and buttons are found
  // through them.
  stopAnimations();
  _blocks = {};
  _selectButtons = {};
  BaseView::dispose();
}

}  // namespace sudoku::view
