#include "sudoku/mediator/GameMediator.h"

#include <array>
#include <cmath>
#include <vector>

#include "mobile/analytics/AnalyticsController.h"
#include "platform/core/Log.h"
#include "sudoku/sounds/Sounds.h"
#include "sudoku/utils/PinchToScaleHelper.h"
#include "sudoku/utils/SudokuGameMode.h"
#include "sudoku/utils/ZoomSteps.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using events::GameEvent;
using platform::app::Key;
using sounds::Sounds;
using utils::PinchToScaleHelper;
using utils::SudokuGameMode;
using utils::ZoomSteps;
using view::GameView;
using view::game::BlockPtr;
using view::game::SelectButtonPtr;

namespace {

constexpr const char* kLog = "GameMediator";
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


GameMediator::~GameMediator() {
  stopTimer();
  stopListeningToApplication();
  eventMap.removeAll();
}

// Wiring.

void GameMediator::wire(platform::context::Wiring& wiring) {
  BaseMediator::wire(wiring);
  gameStatus = wiring.inject<sudoku::model::GameStatus>();
  gameConfig = wiring.inject<sudoku::model::GameConfig>();
  adController = wiring.inject<mobile::ads::controller::SmartAdController>();
  gameController = wiring.inject<sudoku::controller::GameController>();
  navigation = wiring.inject<sudoku::controller::ScreenNavigationController>();
  wiring.onViewAdded<view::GameView>([this](view::GameView& screen) { onViewAdded(screen); });
  wiring.onViewRemoved<view::GameView>([this](view::GameView& screen) { onViewRemoved(screen); });

  wiring.on<GameEvent>(GameEvent::UPDATE_GAME_MODE, [this] { updateBoard(); });
  wiring.on<GameEvent>(GameEvent::NEW_GAME, [this] { newGame(); });
  wiring.on<GameEvent>(GameEvent::CONTINUE_GAME, [this] { continueGame(); });
  wiring.on<GameEvent>(GameEvent::START_GAME, [this] { startPlay(); });
  wiring.on<GameEvent>(GameEvent::MARK_NUMBER, [this] { onMarkNumber(); });
  wiring.on<GameEvent>(GameEvent::MARK_WRONG_NUMBER, [this] { onMarkWrongNumber(); });
  wiring.on<GameEvent>(GameEvent::MARK_HINT_NUMBER, [this](GameEvent& e) { markHintNumber(e.block, e.number); });
  wiring.on<GameEvent>(GameEvent::SELECT_NUMBER, [this](GameEvent& e) { onSelectNumber(e.number); });
  wiring.on<GameEvent>(GameEvent::NUMBER_DISABLED, [this](GameEvent& e) { onNumberDisabled(e.number); });
  wiring.on<GameEvent>(GameEvent::NUMBER_ENABLED, [this](GameEvent& e) { onNumberEnabled(e.number); });
  wiring.on<GameEvent>(GameEvent::UNDO_DISABLED, [this] { onUndoDisabled(); });
  wiring.on<GameEvent>(GameEvent::UNDO_ENABLED, [this] { onUndoEnabled(); });
  wiring.on<GameEvent>(GameEvent::PAUSE_GAME, [this] { onPauseGame(); });
  wiring.on<GameEvent>(GameEvent::PAUSE_GAME_FROM_AD, [this] { onPauseFromAdGame(); });
  wiring.on<GameEvent>(GameEvent::RESUME_GAME, [this] { onResumeGame(); });
  wiring.on<GameEvent>(GameEvent::END_GAME, [this] { onEndGame(); });
  wiring.on<GameEvent>(GameEvent::LEAVE_GAME, [this] { onLeaveGame(); });
}

void GameMediator::onViewAdded(view::GameView& screen) {
  view = &screen;
  view->showWaiting();
  resetTimer();
  view->resizeMe();
  view->readjustForNewBannerSettings();
  listenToBackKey();
  listenToApplication();
}

void GameMediator::onViewRemoved(view::GameView& screen) {
  if (view != &screen) return;
  eventMap.removeAll();
  stopListeningToApplication();
  dispatch(_disposeGameEvent);
  stopTimer();
  _timerCount = 0;
  _selectedBlock.reset();
  _selectedNumberButton.reset();
  _controlsActive = false;
  view = nullptr;
}

void GameMediator::listenToApplication() {
  if (_keyListener) return;
  _keyListener = _application.addEventListener(platform::app::KeyboardEvent::KEY_DOWN, [this](scene::Event& e) {
    onKeyDown(static_cast<platform::app::KeyboardEvent&>(e));
  });
  _wheelListener = _application.addEventListener(platform::app::WheelEvent::WHEEL, [this](scene::Event& e) {
    onWheel(static_cast<platform::app::WheelEvent&>(e));
  });
}

void GameMediator::stopListeningToApplication() {
  _application.removeEventListener(platform::app::KeyboardEvent::KEY_DOWN, _keyListener);
  _application.removeEventListener(platform::app::WheelEvent::WHEEL, _wheelListener);
  _keyListener = _wheelListener = 0;
}

// Bus handlers.

void GameMediator::updateBoard() {
  if (!view) return;
  if (gameStatus->currentGameMode == SudokuGameMode::p4x4) {
    view->showBoard4x4();
  } else {
    view->showBoard3x3();
  }
}

void GameMediator::newGame() {
  if (!view) return;
  view->showWaiting();
  for (const auto& column : view->blocks()) {
    for (const auto& cell : column) cell->reset();
  }
  _createGameEvent.blocks = &view->blocks();
  dispatch(_createGameEvent);
  resetTimer();
  // Until the clock's first tick a save would otherwise store the last game's seconds.
  gameStatus->currentTime = 0;
  view->setCurrentTime(0);
}

void GameMediator::continueGame() {
  if (!view) return;
  _selectedBlock.reset();
  updateBoard();
  _showGameEvent.blocks = &view->blocks();
  dispatch(_showGameEvent);
  startPlay();
  _startCount = gameStatus->currentTime;
  view->setCurrentTime(gameStatus->currentTime);
  dispatch(_verifyDisabledEvent);
}

void GameMediator::startPlay() {
  if (!view) return;
  _selectedBlock.reset();
  allHighlightsOff();
  view->showGame();
  resetTimer();
  view->setCurrentTime(0);
  _startCount = 0;
  const int round = ++_playRound;
  std::weak_ptr<GameMediator*> alive = _alive;
  view->introAnimation([alive, round] {
    auto self = alive.lock();
    if (self && (*self)->_playRound == round) (*self)->activateControls();
  });
  if (gameStatus->currentHints > 0) {
    view->enableChild(*view->hintButton());
  } else {
    view->disableChild(*view->hintButton());
  }
  view->updateHint(gameStatus->currentHints);
  mobile::analytics::AnalyticsController::screenTracker("level: " + std::to_string(gameStatus->currentGameLevel) +
                                                        " Game Mode: " + std::to_string(gameStatus->currentGameMode));
}

void GameMediator::onMarkNumber() { playEffect(Sounds::Rabisco); }

void GameMediator::onMarkWrongNumber() { playEffect(Sounds::Erro); }

void GameMediator::markHintNumber(const BlockPtr& block, int number) {
  if (!view) return;
  if (!block) {
    platform::log::warn(kLog, "a hint without a cell is ignored");
    return;
  }
  block->putNumber = number;
  block->isFixed = true;
  block->showFixed();
  block->showHint();
  view->updateHint(gameStatus->currentHints);
  if (gameStatus->currentHints == 0) view->disableChild(*view->hintButton());
  checkWin();
}

void GameMediator::onSelectNumber(int index) {
  if (!view) return;
  if (index < 0 || index >= GameView::SIDE) {
    if (index != -1) platform::log::warn(kLog, "no number button " + std::to_string(index) + " to select");
    setSelectedNumberButton(nullptr);
    return;
  }
  setSelectedNumberButton(view->selectButtons()[static_cast<std::size_t>(index)]);
}

void GameMediator::onNumberDisabled(int number) {
  if (!view || number < 1 || number > SudokuGameMode::getMaxNumber(gameStatus->currentGameMode)) return;
  view->selectButtons()[static_cast<std::size_t>(number - 1)]->disabled();
}

void GameMediator::onNumberEnabled(int number) {
  if (!view || number < 1 || number > SudokuGameMode::getMaxNumber(gameStatus->currentGameMode)) return;
  view->selectButtons()[static_cast<std::size_t>(number - 1)]->enabled();
}

void GameMediator::onUndoDisabled() {
  if (view) view->disableChild(*view->undoButton());
}

void GameMediator::onUndoEnabled() {
  if (view) view->enableChild(*view->undoButton());
}

void GameMediator::onPauseGame() {
  if (!timerRunning()) return;
  stopTimer();
  _pauseFromAds = false;
  dispatch(_toPauseEvent);
  playEffect(Sounds::Botao);
}

void GameMediator::onPauseFromAdGame() {
  if (!timerRunning() || !view) return;
  stopTimer();
  view->hideGame();
  _pauseFromAds = true;
}

void GameMediator::onResumeGame() {
  startTimer();
  if (view) view->showGame();
  _pauseFromAds = false;
}

void GameMediator::onEndGame() {
  leaveBoard();
  std::weak_ptr<GameMediator*> alive = _alive;
  auto request = [alive] {
    auto self = alive.lock();
    if (!self || !(*self)->adController) return;
    platform::log::debug(kLog, "end-of-match advertisement requested");
    (*self)->adController->showEndMatchFullbannerSP();
  };
  _application.juggler().delayCall(END_AD_DELAY, request);
}

void GameMediator::onLeaveGame() { leaveBoard(); }

void GameMediator::leaveBoard() {
  ++_playRound;
  stopListening();
  setSelectedBlock(nullptr);
  setSelectedNumberButton(nullptr);
  resetTimer();
  _zoomOn = _panOn = false;
  // Leaving from under the pause cover ends that pause too; the next game must not resume it.
  _pauseFromAds = false;
  if (!view) return;
  for (const auto& button : view->selectButtons()) button->enabled();
  for (const auto& column : view->blocks()) {
    for (const auto& cell : column) cell->reset();
  }
}

// Selections and highlights.

void GameMediator::setSelectedBlock(BlockPtr cell) {
  if (_selectedBlock) {
    allHighlightsOff();
    _selectedBlock->showNormal();
  }
  _selectedBlock = std::move(cell);
  if (!_selectedBlock || !view) return;
  for (const auto& column : view->blocks()) {
    for (const auto& other : column) {
      if (other->indexX == _selectedBlock->indexX || other->indexY == _selectedBlock->indexY) {
        other->setBoardHighlight(true);
      }
    }
  }
  _selectedBlock->setSelected(true);
}

void GameMediator::setSelectedNumberButton(SelectButtonPtr button) {
  if (_selectedNumberButton) {
    allHighlightsOff();
    _selectedNumberButton->unselect();
  }
  _selectedNumberButton = std::move(button);
  if (!_selectedNumberButton || !view) return;
  _selectedNumberButton->select();
  for (const auto& column : view->blocks()) {
    for (const auto& cell : column) {
      if (cell->putNumber == _selectedNumberButton->number) cell->setNumberHighlight(true);
    }
  }
}

void GameMediator::allHighlightsOff() {
  if (!view) return;
  for (const auto& column : view->blocks()) {
    for (const auto& cell : column) {
      cell->setNumberHighlight(false);
      cell->setBoardHighlight(false);
      cell->setSelected(false);
    }
  }
}

// Controls.

void GameMediator::activateControls() {
  if (!view) return;
  view->setTouchable(true);
  eventMap.add(*view, scene::events::TOUCH, "onBoardTouch",
               [this](scene::Event& e) { onBoardTouch(static_cast<const scene::TouchEvent&>(e)); });
  for (const auto& button : view->selectButtons()) {
    onTouchEnded(*button, "onNumberButton", [this, button] { onNumberButton(button); });
    button->enabled();
  }
  dispatch(_verifyDisabledEvent);
  // Enabling every button drops the look of the number that the new game preselected.
  if (_selectedNumberButton) _selectedNumberButton->select();
  resetTimer();
  startTimer();
  onTouchEnded(*view->hintButton(), "onHint", [this] { onHint(); });
  onTouchEnded(*view->pauseButton(), "onPause", [this] { onPause(); });
  onTouchEnded(*view->eraseButton(), "onErase", [this] { onErase(); });
  onTouchEnded(*view->undoButton(), "onUndo", [this] { onUndo(); });
  onTouchEnded(*view->homeButton(), "onHome", [this] { onHome(); });
  onTouchEnded(*view->pContrinueBtn(), "onContinue", [this] { dispatch(_resumeGameEvent); });
  for (const auto& zoom : {view->zoomInButton(), view->zoomOutButton()}) {
    eventMap.add(*zoom, scene::events::TRIGGERED, "zoomStep", [this](scene::Event&) { zoomStep(); });
  }
  _controlsActive = true;
}

void GameMediator::stopListening() {
  eventMap.removeAll();
  _controlsActive = false;
  listenToBackKey();
}

void GameMediator::listenToBackKey() {
  if (!view) return;
  eventMap.add(*view, events::ScreenNavigationEvent::GO_BACK_SCREEN, "onGoBack", [this](scene::Event&) { onGoBack(); });
}

void GameMediator::onTouchEnded(scene::DisplayObject& control, const std::string& name, std::function<void()> action) {
  eventMap.add(control, scene::events::TOUCH, name, [&control, action = std::move(action)](scene::Event& e) {
    if (static_cast<const scene::TouchEvent&>(e).getTouch(&control, scene::TouchPhase::Ended)) action();
  });
}

void GameMediator::onGoBack() {
  if (_pauseFromAds) {
    dispatch(_resumeGameEvent);
  } else {
    dispatch(_pauseGameEvent);
  }
}

void GameMediator::onNumberButton(const SelectButtonPtr& button) {
  if (_selectedBlock) {
    BlockPtr cell = _selectedBlock;
    setSelectedNumberButton(nullptr);
    setSelectedBlock(nullptr);
    markBlock(cell, button->number);
    checkWin();
    return;
  }
  setSelectedNumberButton(button == _selectedNumberButton ? nullptr : button);
  playEffect(Sounds::Botao);
}

void GameMediator::onBoardTouch(const scene::TouchEvent& event) {
  const auto touches = event.getTouches(view->gameHolder().get());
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
    markBlock(cell, remembered->number);
    checkWin();
  } else {
    setSelectedBlock(cell);
  }
}

bool GameMediator::pinchOrPan(const std::vector<const scene::Touch*>& touches) {
  auto& board = *view->gameHolder();
  if (touches.size() == 2) {
    _zoomOn = PinchToScaleHelper::pinchToScale(*touches[0], *touches[1], board);
  } else if (touches.size() == 1) {
    _panOn = PinchToScaleHelper::pan(*touches[0], board, PAN_MINIMUM, PAN_MINIMUM);
  }
  return _zoomOn || _panOn;
}

BlockPtr GameMediator::cellAt(const scene::Touch& touch) const {
  // The cells' positions are in the cell layer, so the touch is taken there.
  const platform::Point p = touch.location(view->blocksHolder().get());
  const platform::Rect square{p.x, p.y, kTouchSquare, kTouchSquare};
  const int n = side();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const BlockPtr& cell = view->blocks()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      if (cell->isFixed) continue;
      const platform::Rect area{cell->x(), cell->y(), cell->base()->width() * cell->scaleX(),
                                cell->base()->height() * cell->scaleY()};
      if (overlaps(square, area)) return cell;
    }
  }
  return nullptr;
}

void GameMediator::onHint() {
  setSelectedNumberButton(nullptr);
  setSelectedBlock(nullptr);
  _hintEvent.blocks = &view->blocks();
  dispatch(_hintEvent);
  playEffect(Sounds::Dica);
}

void GameMediator::onErase() {
  if (_selectedBlock) {
    _unmarkEvent.block = _selectedBlock;
    dispatch(_unmarkEvent);
    setSelectedBlock(nullptr);
    playEffect(Sounds::Borracha);
  }
  allHighlightsOff();
}

void GameMediator::onUndo() {
  playEffect(Sounds::Botao);
  dispatch(_undoEvent);
  // The cell may now show another number; it is not drawn as deselected over that.
  _selectedBlock.reset();
  allHighlightsOff();
}

void GameMediator::onPause() { dispatch(_pauseGameEvent); }

void GameMediator::onHome() {
  dispatch(_saveGameEvent);
  dispatch(_toLobbyEvent);
  dispatch(_leaveGameEvent);
}

void GameMediator::zoomStep() {
  if (!view || !zoomable()) return;
  auto& board = *view->gameHolder();
  if (_selectedBlock) {
    // Zoom towards the selected cell: its corner nearest the board's edge stays in view.
    const auto& cell = *_selectedBlock;
    const auto& layer = *view->blocksHolder();
    double px = cell.x() + layer.x(), py = cell.y() + layer.y();
    if (cell.x() > GameView::currentStageWidth / 2) px += cell.base()->width() * cell.scaleX();
    if (cell.y() > GameView::currentStageHeight / 2) py += cell.base()->height() * cell.scaleY();
    board.setPivot(px, py);
  }
  board.setScale(ZoomSteps::nextScale(board.scaleX(), GameView::BOARD_BASE_SCALE));
  afterBoardMoved();
}

void GameMediator::afterBoardMoved() {
  auto& board = *view->gameHolder();
  ZoomSteps::keepInBounds(board, view->boardBounds(), GameView::BOARD_BASE_SCALE);
  const bool zoomOut = ZoomSteps::showsZoomOut(board.scaleX(), GameView::BOARD_BASE_SCALE);
  view->zoomOutButton()->setVisible(zoomOut);
  view->zoomInButton()->setVisible(!zoomOut);
}

// Desktop input.

bool GameMediator::isCurrentScreen() const {
  if (!view || !_controlsActive || !view->visible() || !view->touchable()) return false;
  if (navigation && navigation->currentView().get() != view) return false;
  const scene::Stage* stage = view->stage();
  return stage && stage->touchable();
}

void GameMediator::onKeyDown(platform::app::KeyboardEvent& event) {
  if (event.isDefaultPrevented() || !isCurrentScreen()) return;
  if (handleKey(event)) event.preventDefault();
}

bool GameMediator::handleKey(const platform::app::KeyboardEvent& event) {
  const Key key = event.key();
  if (event.ctrl()) {
    if (key != Key::Z) return false;
    onUndo();
    return true;
  }
  if (key == Key::P || key == Key::Space) {
    // As the back key: pause, or resume from the cover.
    onGoBack();
    return true;
  }
  // Behind the cover the board is hidden: nothing else answers.
  if (_pauseFromAds) return false;
  switch (key) {
    case Key::Left: moveSelection(-1, 0); return true;
    case Key::Right: moveSelection(1, 0); return true;
    case Key::Up: moveSelection(0, -1); return true;
    case Key::Down: moveSelection(0, 1); return true;
    case Key::Backspace:
    case Key::Delete: onErase(); return true;
    case Key::H: onHint(); return true;
    default: break;
  }
  const int number = numberOfKey(key);
  if (number < 1 || number > side()) return false;
  enterNumberByKey(number);
  return true;
}

void GameMediator::moveSelection(int di, int dj) {
  const int n = side();
  const auto& cells = view->blocks();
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

void GameMediator::enterNumberByKey(int number) {
  const SelectButtonPtr& button = view->selectButtons()[static_cast<std::size_t>(number - 1)];
  if (!_selectedBlock) {
    // A disabled button takes no touches; its key does nothing either.
    if (button->image()->touchable()) onNumberButton(button);
    return;
  }
  BlockPtr cell = _selectedBlock;
  onNumberButton(button);
  // The keyboard keeps its place on the board for the next move, as long as the game goes on.
  if (_controlsActive && !cell->isFixed && !_selectedBlock && !_selectedNumberButton) setSelectedBlock(cell);
}

void GameMediator::onWheel(const platform::app::WheelEvent& event) {
  if (!event.ctrl() || event.deltaY() == 0 || !isCurrentScreen() || !zoomable() || _pauseFromAds) return;
  auto& clip = *view->boardClip();
  const platform::Point centre = clip.globalToLocal({event.stageX(), event.stageY()});
  if (!view->boardBounds().contains(centre)) return;
  PinchToScaleHelper::scaleAround(*view->gameHolder(), centre, std::pow(WHEEL_ZOOM, event.deltaY()));
  afterBoardMoved();
}

// The game flow.

void GameMediator::markBlock(const BlockPtr& cell, int number) {
  _markVerifyEvent.block = cell;
  _markVerifyEvent.number = number;
  dispatch(_markVerifyEvent);
  _markVerifyEvent.block.reset();
}

void GameMediator::checkWin() {
  if (!view) return;
  const int n = side();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (view->blocks()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->putNumber == 0) return;
    }
  }
  // Entries pass the rule check but hints do not, so a hint can repeat a number a wrong entry
  // already holds; such a board is no solution and the player has to mend it first.
  if (gameController && gameController->boardHasRepeats()) {
    platform::log::info(kLog, "the board is full but repeats a number; the game goes on");
    flashRepeatedEntries();
    return;
  }
  dispatch(_toEndGameEvent);
  dispatch(_endGameEvent);
}

void GameMediator::flashRepeatedEntries() {
  const int n = side();
  const int m = static_cast<int>(std::lround(std::sqrt(n)));
  const auto& cells = view->blocks();
  auto at = [&](int i, int j) -> const BlockPtr& {
    return cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  };
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const BlockPtr& cell = at(i, j);
      if (cell->isFixed) continue;
      bool repeated = false;
      for (int k = 0; k < n && !repeated; ++k) {
        const int bi = (i / m) * m + k / m, bj = (j / m) * m + k % m;
        repeated = (k != j && at(i, k)->putNumber == cell->putNumber) ||
                   (k != i && at(k, j)->putNumber == cell->putNumber) ||
                   ((bi != i || bj != j) && at(bi, bj)->putNumber == cell->putNumber);
      }
      if (repeated) cell->showWrong(cell->putNumber);
    }
  }
}

int GameMediator::side() const {
  const int mode = gameStatus ? gameStatus->currentGameMode : 0;
  return mode == SudokuGameMode::p4x4 ? GameView::SIDE : SudokuGameMode::getMaxNumber(SudokuGameMode::p3x3);
}

bool GameMediator::zoomable() const { return gameStatus && gameStatus->currentGameMode == SudokuGameMode::p4x4; }

// The game clock.

void GameMediator::startTimer() {
  if (timerRunning()) return;
  std::weak_ptr<GameMediator*> alive = _alive;
  _timerId = _application.timers().setInterval(TICK_SECONDS, [alive] {
    if (auto self = alive.lock()) (*self)->onTick();
  });
}

void GameMediator::stopTimer() {
  if (_timerId) _application.timers().clear(_timerId);
  _timerId = 0;
}

void GameMediator::resetTimer() {
  stopTimer();
  _timerCount = 0;
}

void GameMediator::onTick() {
  ++_timerCount;
  gameStatus->currentTime = _timerCount + _startCount;
  if (view) view->setCurrentTime(gameStatus->currentTime);
}

void GameMediator::dispatch(scene::Event& event) {
  if (dispatcher) dispatcher->dispatchEvent(event);
}

void GameMediator::playEffect(const char* name) {
  _soundEvent.sound = name;
  dispatch(_soundEvent);
}

}  // namespace sudoku::mediator
