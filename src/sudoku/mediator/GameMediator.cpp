/*
 * Runs a sudoku game on its screen, from filling the board to clearing it. Bus events set up the
 * board, startPlay shows it with an intro, and activateControls then attaches the listeners and
 * starts the clock. A number goes from BoardInput to enterNumber and out as MARK_NUMBER_VERIFY; a
 * refused one comes back as MARK_WRONG_NUMBER. After each entry or hint checkWin decides whether
 * the game is over. Ending and leaving both go through leaveBoard, which undoes what play set up.
 */
#include "sudoku/mediator/GameMediator.h"

#include <vector>

#include "mobile/analytics/AnalyticsController.h"
#include "platform/core/Log.h"
#include "sudoku/sounds/Sounds.h"
#include "sudoku/utils/GridUnits.h"
#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using events::GameEvent;
using sounds::Sounds;
using utils::SudokuGameMode;
using view::GameView;
using view::game::BlockPtr;
using view::game::SelectButtonPtr;

namespace {
constexpr const char* kLog = "GameMediator";
}  // namespace

GameMediator::GameMediator(platform::app::Application& application)
    : _application(application),
      _input(application, *this),
      _clock(application.timers(), [this](int count) { onTick(count); }) {}

// The listeners in eventMap capture a bare this, so they go before the members they use are
// destroyed.
GameMediator::~GameMediator() { eventMap.removeAll(); }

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

  // LobbyMediator sends UPDATE_GAME_MODE and CONTINUE_GAME, LevelMediator sends NEW_GAME. These
  // subscriptions are not kept in eventMap, so emptying it after a game leaves them in place, and
  // a handler can run while view is null.
  wiring.on<GameEvent>(GameEvent::UPDATE_GAME_MODE, [this] { updateBoard(); });
  wiring.on<GameEvent>(GameEvent::NEW_GAME, [this] { newGame(); });
  wiring.on<GameEvent>(GameEvent::CONTINUE_GAME, [this] { continueGame(); });
  wiring.on<GameEvent>(GameEvent::START_GAME, [this] { startPlay(); });
  wiring.on<GameEvent>(GameEvent::MARK_NUMBER, [this] { onMarkNumber(); });
  wiring.on<GameEvent>(GameEvent::MARK_WRONG_NUMBER, [this](GameEvent& e) { onMarkWrongNumber(e.block, e.number); });
  wiring.on<GameEvent>(GameEvent::MARK_HINT_NUMBER, [this](GameEvent& e) { markHintNumber(e.block, e.number); });
  wiring.on<GameEvent>(GameEvent::SELECT_NUMBER, [this](GameEvent& e) { onSelectNumber(e.number); });
  wiring.on<GameEvent>(GameEvent::NUMBER_DISABLED, [this](GameEvent& e) { onNumberDisabled(e.number); });
  wiring.on<GameEvent>(GameEvent::NUMBER_ENABLED, [this](GameEvent& e) { onNumberEnabled(e.number); });
  wiring.on<GameEvent>(GameEvent::UNDO_DISABLED, [this] { onUndoDisabled(); });
  wiring.on<GameEvent>(GameEvent::UNDO_ENABLED, [this] { onUndoEnabled(); });
  // The controls of this class send PAUSE_GAME, RESUME_GAME and LEAVE_GAME too, and the work is
  // done when the event comes back here, so a request from elsewhere on the bus takes the same
  // path.
  wiring.on<GameEvent>(GameEvent::PAUSE_GAME, [this] { onPauseGame(); });
  wiring.on<GameEvent>(GameEvent::PAUSE_GAME_FROM_AD, [this] { onPauseFromAdGame(); });
  wiring.on<GameEvent>(GameEvent::RESUME_GAME, [this] { onResumeGame(); });
  wiring.on<GameEvent>(GameEvent::END_GAME, [this] { onEndGame(); });
  wiring.on<GameEvent>(GameEvent::LEAVE_GAME, [this] { onLeaveGame(); });
}

void GameMediator::onViewAdded(view::GameView& screen) {
  view = &screen;
  view->showWaiting();
  _clock.reset();
  view->resizeMe();
  view->readjustForNewBannerSettings();
  listenToBackKey();
  _input.attach(view, gameStatus, navigation);
}

void GameMediator::onViewRemoved(view::GameView& screen) {
  if (view != &screen) return;
  eventMap.removeAll();
  dispatch(_disposeGameEvent);
  _clock.reset();
  _input.attach(nullptr, nullptr, nullptr);
  _controlsActive = false;
  view = nullptr;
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
  // The event points at the view's own cells, so a handler works on the very cells on screen,
  // emptied just above. Play does not begin here; that waits for START_GAME.
  _createGameEvent.blocks = &view->blocks();
  dispatch(_createGameEvent);
  _clock.reset();
  // Until the clock's first tick a save would otherwise store the last game's seconds.
  gameStatus->currentTime = 0;
  view->setCurrentTime(0);
}

void GameMediator::continueGame() {
  if (!view) return;
  _input.forgetSelectedBlock();
  updateBoard();
  _showGameEvent.blocks = &view->blocks();
  dispatch(_showGameEvent);
  // startPlay zeroes the displayed time and _startCount, so the saved seconds go in after it. With
  // 125 seconds saved, _startCount becomes 125 and the first tick, count 1, stores 126.
  startPlay();
  _startCount = gameStatus->currentTime;
  view->setCurrentTime(gameStatus->currentTime);
  dispatch(_verifyDisabledEvent);
}

void GameMediator::startPlay() {
  if (!view) return;
  _input.dropNumberWait();
  _input.forgetSelectedBlock();
  _input.allHighlightsOff();
  view->showGame();
  _clock.reset();
  view->setCurrentTime(0);
  _startCount = 0;
  // The callback keeps the round it was started in. If round 3 is left or restarted before its
  // intro ends, _playRound is 4 by then and the callback does nothing.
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

void GameMediator::onMarkWrongNumber(const BlockPtr& block, int number) {
  playEffect(Sounds::Erro);
  // The refused cell shows the number itself; the cells it clashes with show why.
  if (!view || !block) return;
  for (const BlockPtr& other : clashesWith(*block, number)) other->showClash();
}

// currentHints is only read here, so it must already hold the count after this hint when the event
// arrives. Fixing the cell keeps pencil marks out of it (see enterNumber), and since a hint can
// fill the last gap, the win check follows.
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

// Takes a button index counted from 0, while the two handlers below take the number itself: index
// 4 is the button of number 5. An index of -1 clears the selection silently, any other out of
// range does so with a warning.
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

// A running clock is the sign of play in progress, so a second pause, or one during the intro,
// changes nothing.
void GameMediator::onPauseGame() {
  if (!timerRunning()) return;
  _clock.stop();
  _pauseFromAds = false;
  dispatch(_toPauseEvent);
  playEffect(Sounds::Botao);
}

void GameMediator::onPauseFromAdGame() {
  // The game has been saved by now and the cover hides the board: a 1 still waiting for its
  // second digit is dropped rather than entered unseen (the frame clock would only end its
  // wait after the return).
  _input.dropNumberWait();
  // An earlier pause keeps its kind: after an ordinary one the clock is stopped and _pauseFromAds
  // stays false, so the back key does not take it for an ad pause.
  if (!timerRunning() || !view) return;
  _clock.stop();
  view->hideGame();
  _pauseFromAds = true;
}

void GameMediator::onResumeGame() {
  _clock.start();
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

// Raising the round first voids an intro still running. A waiting digit is dropped before the
// cells are emptied, so it cannot land on the cleared board.
void GameMediator::leaveBoard() {
  ++_playRound;
  _input.dropNumberWait();
  stopListening();
  _input.setSelectedBlock(nullptr);
  _input.setSelectedNumberButton(nullptr);
  _clock.reset();
  _input.endGesture();
  // Leaving from under the pause cover ends that pause too; the next game must not resume it.
  _pauseFromAds = false;
  // The next game starts with numbers, whatever tool this one ended with.
  setPencilOn(false);
  if (!view) return;
  for (const auto& button : view->selectButtons()) button->enabled();
  for (const auto& column : view->blocks()) {
    for (const auto& cell : column) cell->reset();
  }
}

// Controls.

void GameMediator::activateControls() {
  if (!view) return;
  view->setTouchable(true);
  eventMap.add(*view, scene::events::TOUCH, "onBoardTouch",
               [this](scene::Event& e) { _input.onBoardTouch(static_cast<const scene::TouchEvent&>(e)); });
  for (const auto& button : view->selectButtons()) {
    onTouchEnded(*button, "onNumberButton", [this, button] { _input.onNumberButton(button); });
    button->enabled();
  }
  // The loop above has just enabled every button, which also undoes the effect of the same request
  // sent by continueGame before the intro ended. It therefore has to be sent again, after the
  // loop.
  dispatch(_verifyDisabledEvent);
  // Enabling every button drops the look of the number that the new game preselected.
  if (const auto& button = _input.selectedNumberButton()) button->select();
  // Starting the clock here rather than in startPlay keeps the intro out of the playing time.
  _clock.reset();
  _clock.start();
  onTouchEnded(*view->hintButton(), "onHint", [this] { onHint(); });
  onTouchEnded(*view->pauseButton(), "onPause", [this] { onPause(); });
  onTouchEnded(*view->eraseButton(), "onErase", [this] { onErase(); });
  onTouchEnded(*view->undoButton(), "onUndo", [this] { onUndo(); });
  onTouchEnded(*view->pencilButton(), "onPencil", [this] { onPencil(); });
  onTouchEnded(*view->homeButton(), "onHome", [this] { onHome(); });
  onTouchEnded(*view->pContrinueBtn(), "onContinue", [this] { dispatch(_resumeGameEvent); });
  for (const auto& zoom : {view->zoomInButton(), view->zoomOutButton()}) {
    eventMap.add(*zoom, scene::events::TRIGGERED, "zoomStep", [this](scene::Event&) { _input.zoomStep(); });
  }
  _controlsActive = true;
}

// removeAll takes the back key's listener too, so it is added again and the key still answers
// between games.
void GameMediator::stopListening() {
  eventMap.removeAll();
  _controlsActive = false;
  listenToBackKey();
}

void GameMediator::listenToBackKey() {
  if (!view) return;
  eventMap.add(*view, events::ScreenNavigationEvent::GO_BACK_SCREEN, "onGoBack", [this](scene::Event&) { onGoBack(); });
}

// Wraps an action so that it runs when a touch on the control ends; the waiting digit goes in on
// whatever touch event comes first. The lambda holds the control by reference, so the control must
// outlive its entry in eventMap.
void GameMediator::onTouchEnded(scene::DisplayObject& control, const std::string& name, std::function<void()> action) {
  eventMap.add(control, scene::events::TOUCH, name, [this, &control, action = std::move(action)](scene::Event& e) {
    // A 1 typed before the touch goes in first: the touched control may save, pause or leave.
    _input.finishNumberWait();
    if (static_cast<const scene::TouchEvent&>(e).getTouch(&control, scene::TouchPhase::Ended)) action();
  });
}

void GameMediator::onGoBack() {
  // Pausing saves the game: a 1 typed just before goes in first.
  _input.finishNumberWait();
  // An ad pause has already stopped the clock, so onPauseGame would ignore a pause request; the
  // key lifts the cover instead.
  if (_pauseFromAds) {
    dispatch(_resumeGameEvent);
  } else {
    dispatch(_pauseGameEvent);
  }
}

void GameMediator::onHint() {
  setSelectedNumberButton(nullptr);
  setSelectedBlock(nullptr);
  _hintEvent.blocks = &view->blocks();
  dispatch(_hintEvent);
  playEffect(Sounds::Dica);
}

void GameMediator::onErase() {
  // A copy, not a reference: selectedBlock() refers to the selection that is cleared below, and
  // the cell must stay alive through the dispatch.
  if (const BlockPtr cell = _input.selectedBlock()) {
    _unmarkEvent.block = cell;
    dispatch(_unmarkEvent);
    _input.setSelectedBlock(nullptr);
    playEffect(Sounds::Borracha);
  }
  _input.allHighlightsOff();
}

void GameMediator::onUndo() {
  playEffect(Sounds::Botao);
  dispatch(_undoEvent);
  // The cell may now show another number; it is not drawn as deselected over that.
  _input.forgetSelectedBlock();
  // Undo announces every number again, which draws every button unselected and may disable the
  // selected one; the selection goes with its look, so the next touched cell is selected.
  _input.setSelectedNumberButton(nullptr);
  _input.allHighlightsOff();
}

void GameMediator::onPencil() {
  setPencilOn(!_pencilOn);
  playEffect(Sounds::Botao);
}

void GameMediator::setPencilOn(bool on) {
  _pencilOn = on;
  if (view) view->setPencilOn(on);
}

void GameMediator::onPause() { dispatch(_pauseGameEvent); }

// The order matters: saving comes while the mode, the time and the cells still hold the game. The
// lobby request makes LobbyMediator set the mode to NONE, and LEAVE_GAME empties the cells through
// leaveBoard.
void GameMediator::onHome() {
  dispatch(_saveGameEvent);
  dispatch(_toLobbyEvent);
  dispatch(_leaveGameEvent);
}

// The game flow.

void GameMediator::markBlock(const BlockPtr& cell, int number) {
  _markVerifyEvent.block = cell;
  _markVerifyEvent.number = number;
  dispatch(_markVerifyEvent);
  // The event object lives as long as the mediator, so the cell is released here instead of being
  // held until the next entry. Handlers have to read it during the dispatch.
  _markVerifyEvent.block.reset();
}

void GameMediator::checkWin() {
  if (!view) return;
  const int n = _input.side();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (view->blocks()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]->putNumber == 0) return;
    }
  }
  // Entries pass the rule check but hints do not, so a hint can repeat a number a wrong entry
  // already holds; such a board is no solution and the player has to mend it first.
  if (gameController && gameController->boardHasRepeats()) {
    platform::log::info(kLog, "the board is full but repeats a number; the game goes on");
    flashRepeatedCells();
    return;
  }
  // END_GAME clears the cells and resets the clock through onEndGame, so the navigation request
  // goes out first, while the finished game still stands.
  dispatch(_toEndGameEvent);
  dispatch(_endGameEvent);
}

// Tests each cell against the others, so both cells of a repeated pair flash. With a side of 9
// that is up to 81 scans of 81 cells, run only when a full board has repeats.
void GameMediator::flashRepeatedCells() {
  const int n = _input.side();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const BlockPtr& cell = view->blocks()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      if (cell->putNumber != 0 && !clashesWith(*cell, cell->putNumber).empty()) cell->showClash();
    }
  }
}

// The number is passed apart from the cell, because a refused entry need not be stored in it. For
// cell (1, 1) of a 3x3 board and number 5, a 5 at (1, 7) or (2, 2) clashes and one at (4, 4) does
// not. The caller must have checked view.
std::vector<BlockPtr> GameMediator::clashesWith(const view::game::Block& cell, int number) const {
  std::vector<BlockPtr> clashes;
  if (number < 1) return clashes;  // empty cells clash with nothing
  const int n = _input.side();
  const int pow = n == GameView::SIDE ? SudokuGameMode::p4x4 : SudokuGameMode::p3x3;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const BlockPtr& other = view->blocks()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      // The cell is left out by address: it may hold the number itself, and flashRepeatedCells
      // would then flash every cell.
      if (other.get() == &cell || other->putNumber != number) continue;
      if (utils::shareAUnit(pow, {cell.indexX, cell.indexY}, {i, j})) clashes.push_back(other);
    }
  }
  return clashes;
}

void GameMediator::enterNumber(const BlockPtr& cell, int number) {
  if (_pencilOn) {
    // A mark goes into an empty cell only; a filled one keeps its number, and the rule check
    // has nothing to say about marks.
    if (!cell || cell->isFixed || cell->putNumber != 0) return;
    _toggleMarkEvent.block = cell;
    _toggleMarkEvent.number = number;
    dispatch(_toggleMarkEvent);
    _toggleMarkEvent.block.reset();
    playEffect(Sounds::Rabisco);
    return;
  }
  // markBlock returns no verdict, so checkWin reads the cells afresh.
  markBlock(cell, number);
  checkWin();
}

void GameMediator::onTick(int count) {
  gameStatus->currentTime = count + _startCount;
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
