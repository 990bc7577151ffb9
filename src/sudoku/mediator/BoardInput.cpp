#include "sudoku/mediator/BoardInput.h"

#include <cmath>
#include <utility>

#include "sudoku/sounds/Sounds.h"
#include "sudoku/utils/PinchToScaleHelper.h"
#include "sudoku/utils/SudokuGameMode.h"
#include "sudoku/utils/ZoomSteps.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using platform::app::digitOf;
using platform::app::Key;
using sounds::Sounds;
using utils::PinchToScaleHelper;
using utils::SudokuGameMode;
using utils::ZoomSteps;
using view::GameView;
using view::game::BlockPtr;
using view::game::SelectButtonPtr;

namespace {

// The touch square whose corner is the touch point, in board units.
constexpr double kTouchSquare = 2;

bool overlaps(const platform::Rect& a, const platform::Rect& b) {
  // Rectangles that merely touch count.
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

// The number a key enters: 1-9, and A-G for 10-16; 0 for any other key.
int numberOfKey(Key key) {
  if (const int digit = platform::app::digitOf(key); digit >= 1) return digit;
  if (const int letter = platform::app::letterIndexOf(key); letter >= 0 && letter <= 6) return letter + 10;
  return 0;
}

}  // namespace

BoardInput::BoardInput(platform::app::Application& application, Owner& owner)
    : _application(application), _owner(owner) {}

BoardInput::~BoardInput() {
  dropNumberWait();
  stopListeningToApplication();
}

void BoardInput::attach(view::GameView* screen, std::shared_ptr<const model::GameStatus> status,
                        std::shared_ptr<const controller::ScreenNavigationController> navigation) {
  _status = std::move(status);
  _navigation = std::move(navigation);
  _view = screen;
  if (_view) {
    listenToApplication();
  } else {
    dropNumberWait();
    stopListeningToApplication();
    _selectedBlock.reset();
    _selectedNumberButton.reset();
  }
}

// Selections and highlights.

void BoardInput::setSelectedBlock(BlockPtr cell) {
  if (_selectedBlock) {
    allHighlightsOff();
    _selectedBlock->showNormal();
  }
  _selectedBlock = std::move(cell);
  if (!_selectedBlock || !_view) return;
  for (const auto& column : _view->blocks()) {
    for (const auto& other : column) {
      if (other->indexX == _selectedBlock->indexX || other->indexY == _selectedBlock->indexY) {
        other->setBoardHighlight(true);
      }
    }
  }
  _selectedBlock->setSelected(true);
}

void BoardInput::setSelectedNumberButton(SelectButtonPtr button) {
  if (_selectedNumberButton) {
    allHighlightsOff();
    _selectedNumberButton->unselect();
  }
  _selectedNumberButton = std::move(button);
  if (!_selectedNumberButton || !_view) return;
  _selectedNumberButton->select();
  for (const auto& column : _view->blocks()) {
    for (const auto& cell : column) {
      if (cell->putNumber == _selectedNumberButton->number) cell->setNumberHighlight(true);
    }
  }
}

void BoardInput::allHighlightsOff() {
  if (!_view) return;
  for (const auto& column : _view->blocks()) {
    for (const auto& cell : column) {
      cell->setNumberHighlight(false);
      cell->setBoardHighlight(false);
      cell->setSelected(false);
    }
  }
}

// Touches.

void BoardInput::onNumberButton(const SelectButtonPtr& button) {
  finishNumberWait();
  if (_selectedBlock) {
    BlockPtr cell = _selectedBlock;
    setSelectedNumberButton(nullptr);
    setSelectedBlock(nullptr);
    _owner.enterNumber(cell, button->number);
    // Several marks go into one cell in a row: the cell stays chosen for the next one.
    if (_owner.pencilOn() && _owner.controlsActive() && !cell->isFixed && cell->putNumber == 0) {
      setSelectedBlock(cell);
    }
    return;
  }
  setSelectedNumberButton(button == _selectedNumberButton ? nullptr : button);
  _owner.playEffect(Sounds::Botao);
}

void BoardInput::onBoardTouch(const scene::TouchEvent& event) {
  // Whatever the touch does, the 1 typed before it goes into the cell it was typed for first.
  finishNumberWait();
  const auto touches = event.getTouches(_view->gameHolder().get());
  if (touches.empty()) return;
  std::vector<const scene::Touch*> ended, moving;
  bool moved = false;
  // A gesture cut short by the application leaving the screen selects nothing.
  for (const auto* touch : touches) {
    if (touch->phase == scene::TouchPhase::Cancelled) {
      _zoomOn = _panOn = false;
      return;
    }
  }
  for (const auto* touch : touches) {
    if (touch->phase == scene::TouchPhase::Ended) ended.push_back(touch);
    if (touch->phase == scene::TouchPhase::Moved || touch->phase == scene::TouchPhase::Stationary) {
      moving.push_back(touch);
    }
    moved = moved || touch->phase == scene::TouchPhase::Moved;
  }
  // Lifting the fingers after a pinch or a pan selects nothing. The stage reports each finger's
  // lift on its own, so the gesture lasts until the last finger on the board is lifted.
  if (!ended.empty() && (_zoomOn || _panOn)) {
    if (ended.size() == touches.size()) _zoomOn = _panOn = false;
    return;
  }
  if (zoomable() && moved) pinchOrPan(moving);
  if (_zoomOn || _panOn) {
    afterBoardMoved();
    return;
  }
  if (ended.empty()) return;
  BlockPtr cell = cellAt(*ended.front());
  if (!cell) return;
  SelectButtonPtr remembered = _selectedNumberButton;
  if (cell == _selectedBlock) {
    setSelectedNumberButton(nullptr);
    setSelectedBlock(nullptr);
    return;
  }
  setSelectedNumberButton(nullptr);
  if (remembered) {
    setSelectedBlock(nullptr);
    _owner.enterNumber(cell, remembered->number);
    // Pencil marks go into several cells in a row: the number stays chosen for the next one.
    if (_owner.pencilOn() && _owner.controlsActive() && remembered->image()->touchable()) {
      setSelectedNumberButton(remembered);
    }
  } else {
    setSelectedBlock(cell);
  }
}

bool BoardInput::pinchOrPan(const std::vector<const scene::Touch*>& touches) {
  auto& board = *_view->gameHolder();
  if (touches.size() == 2) {
    _zoomOn = PinchToScaleHelper::pinchToScale(*touches[0], *touches[1], board);
  } else if (touches.size() == 1) {
    _panOn = PinchToScaleHelper::pan(*touches[0], board, PAN_MINIMUM, PAN_MINIMUM);
  }
  return _zoomOn || _panOn;
}

BlockPtr BoardInput::cellAt(const scene::Touch& touch) const {
  // The cells' positions are in the cell layer, so the touch is taken there.
  const platform::Point p = touch.location(_view->blocksHolder().get());
  const platform::Rect square{p.x, p.y, kTouchSquare, kTouchSquare};
  const int n = side();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const BlockPtr& cell = _view->blocks()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      if (cell->isFixed) continue;
      const platform::Rect area{cell->x(), cell->y(), cell->base()->width() * cell->scaleX(),
                                cell->base()->height() * cell->scaleY()};
      if (overlaps(square, area)) return cell;
    }
  }
  return nullptr;
}

// Zoom.

void BoardInput::zoomStep() {
  if (!_view || !zoomable()) return;
  auto& board = *_view->gameHolder();
  if (_selectedBlock) {
    // Zoom towards the selected cell: its corner nearest the board's edge stays in view.
    const auto& cell = *_selectedBlock;
    const auto& layer = *_view->blocksHolder();
    double px = cell.x() + layer.x(), py = cell.y() + layer.y();
    if (cell.x() > GameView::currentStageWidth / 2) px += cell.base()->width() * cell.scaleX();
    if (cell.y() > GameView::currentStageHeight / 2) py += cell.base()->height() * cell.scaleY();
    board.setPivot(px, py);
  }
  board.setScale(ZoomSteps::nextScale(board.scaleX(), GameView::BOARD_BASE_SCALE));
  afterBoardMoved();
}

void BoardInput::afterBoardMoved() {
  auto& board = *_view->gameHolder();
  ZoomSteps::keepInBounds(board, _view->boardBounds(), GameView::BOARD_BASE_SCALE);
  const bool zoomOut = ZoomSteps::showsZoomOut(board.scaleX(), GameView::BOARD_BASE_SCALE);
  _view->zoomOutButton()->setVisible(zoomOut);
  _view->zoomInButton()->setVisible(!zoomOut);
}

int BoardInput::side() const {
  const int mode = _status ? _status->currentGameMode : 0;
  return mode == SudokuGameMode::p4x4 ? GameView::SIDE : SudokuGameMode::getMaxNumber(SudokuGameMode::p3x3);
}

bool BoardInput::zoomable() const { return _status && _status->currentGameMode == SudokuGameMode::p4x4; }

// Desktop input.

void BoardInput::listenToApplication() {
  if (_keyListener) return;
  _keyListener = _application.addEventListener(platform::app::KeyboardEvent::KEY_DOWN, [this](scene::Event& e) {
    onKeyDown(static_cast<platform::app::KeyboardEvent&>(e));
  });
  _wheelListener = _application.addEventListener(platform::app::WheelEvent::WHEEL, [this](scene::Event& e) {
    onWheel(static_cast<platform::app::WheelEvent&>(e));
  });
}

void BoardInput::stopListeningToApplication() {
  _application.removeEventListener(platform::app::KeyboardEvent::KEY_DOWN, _keyListener);
  _application.removeEventListener(platform::app::WheelEvent::WHEEL, _wheelListener);
  _keyListener = _wheelListener = 0;
}

bool BoardInput::isCurrentScreen() const {
  if (!_view || !_owner.controlsActive() || !_view->visible() || !_view->touchable()) return false;
  if (_navigation && _navigation->currentView().get() != _view) return false;
  const scene::Stage* stage = _view->stage();
  return stage && stage->touchable();
}

void BoardInput::onKeyDown(platform::app::KeyboardEvent& event) {
  if (event.isDefaultPrevented() || !isCurrentScreen()) return;
  if (handleKey(event)) event.preventDefault();
}

bool BoardInput::handleKey(const platform::app::KeyboardEvent& event) {
  const Key key = event.key();
  if (waitingForSecondDigit()) {
    // The 1 held down past the system's repeat delay is still the one 1.
    if (event.repeat()) return true;
    const int digit = digitOf(key);
    if (!event.ctrl() && digit >= 0 && digit <= GameView::SIDE - 10) {
      dropNumberWait();
      enterNumberByKey(10 + digit);
      return true;
    }
    // No number starts with this: the 1 stands alone, and the key does what it does alone.
    finishNumberWait();
  }
  if (event.ctrl()) {
    if (key != Key::Z) return false;
    _owner.onUndo();
    return true;
  }
  if (key == Key::P || key == Key::Space) {
    // As the back key: pause, or resume from the cover.
    _owner.onGoBack();
    return true;
  }
  // Behind the cover the board is hidden: nothing else answers.
  if (_owner.pauseFromAds()) return false;
  switch (key) {
    case Key::Left: moveSelection(-1, 0); return true;
    case Key::Right: moveSelection(1, 0); return true;
    case Key::Up: moveSelection(0, -1); return true;
    case Key::Down: moveSelection(0, 1); return true;
    case Key::Backspace:
    case Key::Delete: eraseByKey(); return true;
    case Key::H: _owner.onHint(); return true;
    case Key::N: _owner.onPencil(); return true;
    default: break;
  }
  const int number = numberOfKey(key);
  if (number < 1 || number > side()) return false;
  if (number == 1 && side() == GameView::SIDE) {
    startNumberWait();
    return true;
  }
  enterNumberByKey(number);
  return true;
}

void BoardInput::startNumberWait() {
  // Cancelled before the input goes, so the call never outlives it.
  _waitCall = _application.juggler().delayCall(SECOND_DIGIT_WAIT, [this] { finishNumberWait(); });
}

void BoardInput::finishNumberWait() {
  if (!_waitCall) return;
  dropNumberWait();
  if (_view && _owner.controlsActive() && !_owner.pauseFromAds()) enterNumberByKey(1);
}

void BoardInput::dropNumberWait() {
  if (!_waitCall) return;
  _waitCall->cancel();
  _waitCall.reset();
}

void BoardInput::moveSelection(int di, int dj) {
  const int n = side();
  const auto& cells = _view->blocks();
  auto freeAt = [&](int i, int j) -> BlockPtr {
    const BlockPtr& cell = cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return cell->isFixed ? nullptr : cell;
  };
  BlockPtr next;
  if (!_selectedBlock) {
    // The first free cell as the screen reads: the column index runs down, the row across.
    for (int j = 0; j < n && !next; ++j) {
      for (int i = 0; i < n && !next; ++i) next = freeAt(i, j);
    }
  } else {
    int i = _selectedBlock->indexX + di, j = _selectedBlock->indexY + dj;
    for (; i >= 0 && j >= 0 && i < n && j < n && !next; i += di, j += dj) next = freeAt(i, j);
  }
  if (!next) return;
  setSelectedNumberButton(nullptr);
  setSelectedBlock(next);
}

void BoardInput::enterNumberByKey(int number) {
  const SelectButtonPtr& button = _view->selectButtons()[static_cast<std::size_t>(number - 1)];
  if (!_selectedBlock) {
    // A disabled button takes no touches; its key does nothing either.
    if (button->image()->touchable()) onNumberButton(button);
    return;
  }
  BlockPtr cell = _selectedBlock;
  onNumberButton(button);
  keepCursorOn(cell);
}

void BoardInput::eraseByKey() {
  BlockPtr cell = _selectedBlock;
  _owner.onErase();
  if (cell) keepCursorOn(cell);
}

void BoardInput::keepCursorOn(const BlockPtr& cell) {
  // The keyboard keeps its place on the board for the next move, as long as the game goes on.
  if (_owner.controlsActive() && !cell->isFixed && !_selectedBlock && !_selectedNumberButton) {
    setSelectedBlock(cell);
  }
}

void BoardInput::onWheel(const platform::app::WheelEvent& event) {
  if (!event.ctrl() || event.deltaY() == 0 || !isCurrentScreen() || !zoomable() || _owner.pauseFromAds()) return;
  auto& clip = *_view->boardClip();
  const platform::Point centre = clip.globalToLocal({event.stageX(), event.stageY()});
  if (!_view->boardBounds().contains(centre)) return;
  PinchToScaleHelper::scaleAround(*_view->gameHolder(), centre, std::pow(WHEEL_ZOOM, event.deltaY()));
  afterBoardMoved();
}

}  // namespace sudoku::mediator
