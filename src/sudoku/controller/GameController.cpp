/*
 * Answers bus events by keeping three pictures of one game in step: the screen's cells, the
 * engine's grids and the player's record. A new game is laid out by delayed steps; a continued one
 * is loaded into the engine by continueGame and onto the cells by showGame. An entry first passes
 * markNumberVerify, which sends MARK_NUMBER over the same bus to markNumber, where it becomes an
 * undoable command. gameStatus carries mode, level, clock and hints between the handlers, and
 * saveGame and endGame bring the results to disk. wire must run before postConstruct, which
 * already reads the injected objects.
 */
#include "sudoku/controller/GameController.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "sudoku/command/CompositeCommand.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/utils/GridUnits.h"
#include "sudoku/utils/RecordFields.h"
#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::controller {

using events::GameEvent;
using model::SavedBoard;
using model::SavePoint;
using utils::PlayerInfoStoredData;
using utils::SudokuGameMode;
using view::game::BlockPtr;

namespace {

constexpr const char* kLog = "GameController";
// The side of the engine's largest board. Loops over a running game stop at the side of its mode
// instead, and a table indexed by the number itself needs kSide + 1 entries.
constexpr int kSide = view::game::GameEngine::SIDE;

bool isGameMode(int mode) { return mode == SudokuGameMode::p3x3 || mode == SudokuGameMode::p4x4; }

// The grid side of a mode; 0 for anything that is not a mode.
int sideOf(int mode) { return isGameMode(mode) ? SudokuGameMode::getMaxNumber(mode) : 0; }

// A saved matrix keeps whatever shape it was read in; a missing cell reads 0.
int cellOf(const SavedBoard::Matrix& matrix, int i, int j) {
  // A negative index becomes a huge unsigned value, so the one comparison below rejects -1 as well
  // as an index past the end. Each row is measured on its own because rows may differ in length.
  const auto row = static_cast<std::size_t>(i);
  const auto column = static_cast<std::size_t>(j);
  if (row >= matrix.size() || column >= matrix[row].size()) return 0;
  return matrix[row][column];
}

SavePoint savePointOf(const utils::BestFields& fields) { return SavePoint(fields.time, fields.point, fields.hint); }

}  // namespace

GameController::GameController(platform::anim::Juggler& juggler, platform::app::Application& application)
    : _juggler(juggler), _application(application) {}

// The delayed steps and the deactivation listener capture this, while the juggler and the
// application live on. Both must be detached here or they would call into a destroyed controller.
GameController::~GameController() {
  cancelPendingSteps();
  if (_listeningToApplication) {
    _application.removeEventListener(platform::app::ACTIVATE, _activateId);
    _application.removeEventListener(platform::app::DEACTIVATE, _deactivateId);
  }
}

// Wiring.

void GameController::wire(platform::context::Wiring& wiring) {
  dispatcher = &wiring.dispatcher();
  gameStatus = wiring.inject<model::GameStatus>();
  gameConfig = wiring.inject<model::GameConfig>();
  gameEngine = wiring.inject<view::game::GameEngine>();
  localFilePlayer = wiring.inject<utils::LocalFilePlayerInfo>();

  // START_GAME, MARK_NUMBER, MARK_WRONG_NUMBER, MARK_HINT_NUMBER and SAVE_GAME are also sent by
  // this controller, so those dispatches come back to the handlers registered here as well as
  // reaching other listeners.
  wiring.on<GameEvent>(GameEvent::CREATE_GAME, [this](GameEvent& e) { createGame(e.blocks); });
  wiring.on<GameEvent>(GameEvent::SHOW_GAME, [this](GameEvent& e) { showGame(e.blocks); });
  wiring.on<GameEvent>(GameEvent::CONTINUE_GAME, [this] { continueGame(); });
  wiring.on<GameEvent>(GameEvent::START_GAME, [this] { startGame(); });
  wiring.on<GameEvent>(GameEvent::MARK_NUMBER_VERIFY, [this](GameEvent& e) { markNumberVerify(e.block, e.number); });
  wiring.on<GameEvent>(GameEvent::MARK_NUMBER, [this](GameEvent& e) { markNumber(e.block, e.number); });
  wiring.on<GameEvent>(GameEvent::MARK_WRONG_NUMBER, [this](GameEvent& e) { markWrongNumber(e.block, e.number); });
  wiring.on<GameEvent>(GameEvent::UNMARK_NUMBER, [this](GameEvent& e) { unmarkNumber(e.block); });
  wiring.on<GameEvent>(GameEvent::HINT_NUMBER, [this](GameEvent& e) { hintNumber(e.blocks); });
  wiring.on<GameEvent>(GameEvent::MARK_HINT_NUMBER, [this](GameEvent& e) { markHintNumber(e.number); });
  wiring.on<GameEvent>(GameEvent::UNDO, [this] { undoHandler(); });
  wiring.on<GameEvent>(GameEvent::REDO, [this] { redoHandler(); });
  wiring.on<GameEvent>(GameEvent::VERIFY_DISABLED_NUMBERS, [this] { disableNumbersHandler(); });
  wiring.on<GameEvent>(GameEvent::SAVE_GAME, [this] { saveGame(); });
  wiring.on<GameEvent>(GameEvent::PAUSE_GAME, [this] { pauseGame(); });
  wiring.on<GameEvent>(GameEvent::LEAVE_GAME, [this] { leaveGame(); });
  wiring.on<GameEvent>(GameEvent::END_GAME, [this] { endGame(); });
  wiring.on<GameEvent>(GameEvent::DISPOSE_GAME, [this] { disposeGame(); });
  wiring.on<events::SoundEvent>(events::SoundEvent::UPDATE_AUDIOCONFIG, [this] { updateSoundsConfig(); });
  wiring.on<GameEvent>(GameEvent::SAVE_TIMER_AD, [this] { saveInteractions(); });
  wiring.on<GameEvent>(GameEvent::TOGGLE_MARK, [this](GameEvent& e) { toggleMark(e.block, e.number); });
}

// The saved boards must be built before the marks are loaded: loadPencilMarks compares the marks
// with those boards and drops marks whose board is not offered.
void GameController::postConstruct() {
  buildSavePoints();
  gameConfig->sound = localFilePlayer->getInfoData().sound;
  buildSavedBoards();
  loadPencilMarks();
  listenToApplication();
  _inGame = false;
}

// Entry n of each list belongs to level n + 1, so the first entry is level 1. Clearing first keeps
// a repeated call from appending a second set.
void GameController::buildSavePoints() {
  auto& record = localFilePlayer->getInfoData();
  gameStatus->savePoints3x3.clear();
  gameStatus->savePoints4x4.clear();
  for (int n = 0; n < MAX_LEVEL; ++n) {
    gameStatus->savePoints3x3.push_back(savePointOf(utils::bestFieldsOf(record, SudokuGameMode::p3x3, n + 1)));
    gameStatus->savePoints4x4.push_back(savePointOf(utils::bestFieldsOf(record, SudokuGameMode::p4x4, n + 1)));
  }
}

void GameController::buildSavedBoards() {
  auto& record = localFilePlayer->getInfoData();
  const auto boardOf = [&record](int mode) {
    const utils::SavedGameFields f = utils::savedGameFieldsOf(record, mode);
    return SavedBoard::fromData(f.gamemode, f.level, f.hint, f.gametime, f.numbers, f.spaces, f.usednumbers);
  };
  gameStatus->board3x3 = boardOf(SudokuGameMode::p3x3);
  gameStatus->board4x4 = boardOf(SudokuGameMode::p4x4);
  // Each slot is checked against its own mode, since the mode stored in the record is free text as
  // far as the board is concerned and need not match the slot it was read from.
  dropUnplayableBoard(gameStatus->board3x3, SudokuGameMode::p3x3);
  dropUnplayableBoard(gameStatus->board4x4, SudokuGameMode::p4x4);
}

void GameController::dropUnplayableBoard(SavedBoard& board, int slotMode) {
  // A time at or below NO_GAME is how an empty slot is marked, so there is nothing to check and
  // nothing to warn about.
  if (board.gametime() <= PlayerInfoStoredData::NO_GAME) return;
  // A board of the other mode would put a grid behind the screen that no save could ever
  // write back; a level without best times or a clock about to overflow is no game to offer,
  // and neither is a board that could never be finished.
  std::optional<std::string> fault;
  if (board.gameMode() != slotMode) {
    fault = "holds a game of another mode";
  } else if (board.level() < 1 || board.level() > MAX_LEVEL) {
    fault = "has no level";
  } else if (board.gametime() >= MAX_SAVED_SECONDS) {
    fault = "has an impossible time";
  } else {
    fault = board.inconsistency();
  }
  if (!fault) return;
  platform::log::warn(kLog,
                      "the saved game of mode " + std::to_string(slotMode) + " " + *fault + "; it is not offered");
  // Setting the time is enough to withdraw the game. Only the model's copy changes; the record
  // stays as it was read.
  board.setGametime(PlayerInfoStoredData::NO_GAME);
}

// The flag keeps a second postConstruct from registering twice, which would leave the first pair
// of listener ids lost to the destructor.
void GameController::listenToApplication() {
  if (_listeningToApplication) return;
  _listeningToApplication = true;
  // Coming back changes nothing: the player resumes from the game screen's pause cover.
  _activateId = _application.addEventListener(platform::app::ACTIVATE, [](platform::scene::Event&) {});
  _deactivateId =
      _application.addEventListener(platform::app::DEACTIVATE, [this](platform::scene::Event&) { onDeactivate(); });
}

// Outside a running game there is nothing to pause or save. The pause is sent before the save, so
// its listeners are told before saveGame reads the clock from gameStatus.
void GameController::onDeactivate() {
  if (!_inGame) return;
  dispatch(_pauseFromAdEvent);
  dispatch(_saveGameEvent);
}

// A new game.

void GameController::createGame(const events::Blocks* blocks) {
  const int mode = gameStatus->currentGameMode;
  if (!blocks || !isGameMode(mode)) {
    platform::log::warn(kLog, "new game without cells or outside a game mode (" + std::to_string(mode) + ") ignored");
    return;
  }
  // A second request replaces the steps of the first.
  cancelPendingSteps();
  // The steps run later; the cells are kept, not the sender's array.
  auto cells = std::make_shared<events::Blocks>(*blocks);
  // marksRemovedBy searches these cells for marks in the row, column and block of an entry.
  _cells = cells;
  // The saved game of the mode, if any, keeps its marks on disk until this game is saved over it.
  gameStatus->pencilMarks.clear(mode);
  const int side = sideOf(mode);
  gameEngine->openSudoku();
  // The delays all count from this request, not from one another, and their order matters: the
  // solution must be in the cells before placeLevel copies it into the given ones, and the level
  // must be placed before preselectNumber counts. The steps hold the cells themselves, so a reset
  // of _cells does not take them away. Mode and side are fixed now, whereas the level is read when
  // its step runs.
  later(SOLUTION_DELAY, [this, cells, side, mode] {
    gameEngine->newSudoku(mode);
    placeSolution(*cells, side);
  });
  later(LEVEL_DELAY, [this, cells, side] { placeLevel(*cells, side); });
  later(START_DELAY, [this] { beginNewGame(); });
  later(SELECT_DELAY, [this, side] { preselectNumber(side); });
}

// Gives each cell its solution from the engine's fresh grid. The cells are made fully transparent,
// so the solution is not on view while the level is still to be chosen. Null cells are skipped.
void GameController::placeSolution(const events::Blocks& blocks, int side) {
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const BlockPtr& cell = blocks[i][j];
      if (!cell) continue;
      cell->reset();
      cell->number = gameEngine->numeros[i][j];
      cell->setAlpha(0);
    }
  }
}

void GameController::placeLevel(const events::Blocks& blocks, int side) {
  const auto& kinds = gameEngine->newLevel(gameStatus->currentGameLevel);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const BlockPtr& cell = blocks[i][j];
      if (!cell) continue;
      // A kind of 1 is a given cell: it shows its solution at once and counts as fixed. With any
      // other kind the solution stays in number alone and putNumber is left as reset made it.
      if (kinds[i][j] == 1) {
        cell->isFixed = true;
        cell->putNumber = cell->number;
        cell->showFixed();
      } else {
        cell->showNormal();
      }
      cell->setAlpha(0);
    }
  }
}

// The hints are set before START_GAME goes out, so its listeners find the full count. That event
// also returns to startGame, which sets _inGame; until then, going to the background saves nothing
// of the half-built board.
void GameController::beginNewGame() {
  clearActions();
  gameStatus->currentHints = HINTS_PER_GAME;
  dispatch(_startGameEvent);
  dispatch(_undoDisabledEvent);
  dispatch(_redoDisabledEvent);
}

// Picks the number that is nearest to complete without being complete; the first one wins a tie.
// With a side of 9 and counts 5, 9, 7, 7, then smaller ones, index 0 is taken first, 9 is skipped
// as complete, index 2 replaces it and index 3 does not. The event carries that zero-based index,
// here 2 for the number 3, or -1 when all numbers are complete.
void GameController::preselectNumber(int side) {
  const auto counts = gameEngine->getNumbersCount();
  int best = -1;
  int choice = -1;
  for (int k = 0; k < side; ++k) {
    if (counts[k] > best && counts[k] < side) {
      choice = k;
      best = counts[k];
    }
  }
  // The availability of all numbers is announced before the selection.
  for (int k = 0; k < side; ++k) verifyNumber(k + 1);
  dispatchNumber(_selectNumberEvent, choice);
}

// The handle is kept so that the step can still be cancelled. Handles of steps that have run stay
// in the list until the next cancelPendingSteps.
void GameController::later(double seconds, std::function<void()> step) {
  _pendingSteps.push_back(_juggler.delayCall(seconds, std::move(step)));
}

void GameController::cancelPendingSteps() {
  for (const auto& step : _pendingSteps) step->cancel();
  _pendingSteps.clear();
}

// A continued game.

void GameController::continueGame() {
  // The old commands hold the cells of the previous game; undoing one now would write into a board
  // that is no longer played.
  clearActions();
  gameEngine->fromSavedBoard(*currentBoard());
  // The undo list starts empty, so its button must not keep the look the last game left it.
  dispatch(_undoDisabledEvent);
  dispatch(_redoDisabledEvent);
}

void GameController::showGame(const events::Blocks* blocks) {
  if (!blocks) {
    platform::log::warn(kLog, "saved game shown without cells ignored");
    return;
  }
  // The array is copied because it belongs to the sender, while the marks of later entries are
  // looked up in it long after this event.
  _cells = std::make_shared<events::Blocks>(*blocks);
  const SavedBoard& board = *currentBoard();
  const int mode = gameStatus->currentGameMode;
  const int side = sideOf(mode);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const BlockPtr& cell = (*blocks)[i][j];
      if (!cell) continue;
      cell->reset();
      // number is the solution and shown is what the player had entered. With a solution of 7, an
      // entry of 5 and a space of 0, the cell comes back showing 5 and stays editable.
      cell->number = cellOf(board.numbers(), i, j);
      cell->setAlpha(0);
      const int shown = cellOf(board.usednumbers(), i, j);
      // Any nonzero space makes the cell fixed, not just 1. Such a cell shows its solution,
      // whatever the entry matrix holds for it.
      if (cellOf(board.spaces(), i, j) != 0) {
        cell->isFixed = true;
        cell->putNumber = cell->number;
        cell->showFixed();
      } else if (shown != 0) {
        cell->putNumber = shown;
        cell->showNormal();
      } else {
        cell->showNormal();
      }
      // The marks already in the model are applied again because the cell has just been reset and
      // must show what the model holds.
      command::PencilMarksCommand::apply(gameStatus->pencilMarks, mode, *cell, gameStatus->pencilMarks.at(mode, i, j));
    }
  }
  gameStatus->currentHints = board.hint();
  _inGame = true;
}

void GameController::startGame() { _inGame = true; }

// Entries.

void GameController::markNumberVerify(const BlockPtr& block, int number) {
  if (!block) {
    platform::log::warn(kLog, "entry without a cell ignored");
    return;
  }
  const auto row = static_cast<unsigned>(block->indexX);
  const auto column = static_cast<unsigned>(block->indexY);
  // The engine decides whether the number is allowed. A refused entry is only shown as wrong; it
  // makes no command, so it takes no place in the undo list.
  if (!gameEngine->verificar(row, column, static_cast<unsigned>(number))) {
    dispatchCell(_markWrongNumberEvent, block, number);
    verifyNumber(block->number);
    return;
  }
  dispatchCell(_markNumberEvent, block, number);
}

void GameController::markNumber(const BlockPtr& block, int number) {
  if (!block) return;
  // Read before the command runs and overwrites it. When 7 replaces 4, the availability of 7 is
  // announced first and then that of 4.
  const int previous = block->putNumber;
  // The mark changes are collected before anything is executed, so they record the marks as they
  // stood and an undo can bring them back.
  auto command = withMarks(std::make_unique<command::MarkNumberCommand>(block, number, *gameEngine),
                           marksRemovedBy(block, number));
  command->execute();
  addCommand(std::move(command));
  verifyNumber(number);
  // Writing over an entry can take a number below complete again; its button must come back.
  if (previous != 0 && previous != number) verifyNumber(previous);
}

// Touches the cell's display only; neither the engine nor the undo list learns of the number.
void GameController::markWrongNumber(const BlockPtr& block, int number) {
  if (block) block->showWrong(number);
}

void GameController::unmarkNumber(const BlockPtr& block) {
  if (!block) {
    platform::log::warn(kLog, "erasing without a cell ignored");
    return;
  }
  const int solution = block->number;
  std::vector<command::PencilMarksCommand::Change> changes;
  // Erasing clears the cell's own marks only. Marks that the earlier entry removed from other
  // cells do not return this way; they come back by undoing that entry.
  if (const auto marks = block->marks(); marks.any()) changes.push_back({block, marks, {}});
  // Erasing is an entry of 0, so it shares the command, and with it the undo, of a normal entry.
  auto command = withMarks(std::make_unique<command::MarkNumberCommand>(block, 0, *gameEngine), std::move(changes));
  command->execute();
  addCommand(std::move(command));
  verifyNumber(solution);
}

void GameController::toggleMark(const BlockPtr& block, int number) {
  const int mode = gameStatus->currentGameMode;
  if (!block || !isGameMode(mode) || number < 1 || number > sideOf(mode)) {
    platform::log::warn(kLog, "pencil mark " + std::to_string(number) + " without a cell or off the board ignored");
    return;
  }
  if (block->isFixed || block->putNumber != 0) return;
  auto after = block->marks();
  // Number n is kept in bit n - 1: marking 5 flips bit 4. A cell marked 2 and 5 is left with 2
  // alone, and a second toggle restores both.
  after.flip(static_cast<std::size_t>(number - 1));
  std::vector<command::PencilMarksCommand::Change> changes{{block, block->marks(), after}};
  auto command = std::make_unique<command::PencilMarksCommand>(gameStatus->pencilMarks, mode, std::move(changes));
  command->execute();
  addCommand(std::move(command));
}

// Only lists the changes as before and after pairs; nothing is altered until a command built from
// them is executed. For a 7 entered at (0, 0) of a 3x3 game, a 7 marked at (0, 5) goes through the
// row and one at (2, 2) through the block, while one at (4, 4) stays.
std::vector<command::PencilMarksCommand::Change> GameController::marksRemovedBy(const BlockPtr& cell,
                                                                                int number) const {
  std::vector<command::PencilMarksCommand::Change> changes;
  if (!cell) return changes;
  // The cell's own marks all go, whatever the number, because a filled cell carries none.
  if (const auto own = cell->marks(); own.any()) changes.push_back({cell, own, {}});
  const int mode = gameStatus->currentGameMode;
  // Without known cells or a valid number the neighbours cannot be searched, and the cell's own
  // change is still returned.
  if (!_cells || !isGameMode(mode) || number < 1 || number > sideOf(mode)) return changes;
  const int side = sideOf(mode);
  const auto bit = static_cast<std::size_t>(number - 1);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const BlockPtr& other = (*_cells)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      // The entered cell already has its change above; a second one would give the same cell two
      // conflicting results.
      if (!other || other == cell) continue;
      const bool peer = utils::shareAUnit(mode, {cell->indexX, cell->indexY}, {other->indexX, other->indexY});
      if (!peer || !other->marks().test(bit)) continue;
      auto after = other->marks();
      after.reset(bit);
      changes.push_back({other, other->marks(), after});
    }
  }
  return changes;
}

std::unique_ptr<command::AbstractCommand> GameController::withMarks(
    std::unique_ptr<command::AbstractCommand> entry, std::vector<command::PencilMarksCommand::Change> changes) {
  if (changes.empty()) return entry;
  std::vector<std::unique_ptr<command::AbstractCommand>> parts;
  parts.push_back(std::make_unique<command::PencilMarksCommand>(gameStatus->pencilMarks, gameStatus->currentGameMode,
                                                                std::move(changes)));
  parts.push_back(std::move(entry));
  return std::make_unique<command::CompositeCommand>(std::move(parts));
}

// The command must have been executed already, as the callers do; this only records it. A fresh
// step leaves nothing to redo, so redo is switched off.
void GameController::addCommand(std::unique_ptr<command::AbstractCommand> command) {
  _undoList.add(std::move(command));
  dispatch(_undoEnabledEvent);
  dispatch(_redoDisabledEvent);
}

void GameController::clearActions() { _undoList.clear(); }

void GameController::undoHandler() {
  _undoList.undo();
  if (!_undoList.canUndo()) dispatch(_undoDisabledEvent);
  // This handler does not know which numbers the undone step touched, so the availability of all
  // of them is announced again.
  verifyAllNumbers();
}

void GameController::redoHandler() {
  _undoList.redo();
  if (!_undoList.canRedo()) dispatch(_redoDisabledEvent);
}

// Hints.

void GameController::hintNumber(const events::Blocks* blocks) {
  if (gameStatus->currentHints <= 0) return;
  if (!blocks) {
    platform::log::warn(kLog, "hint without cells ignored");
    return;
  }
  // Must be asked before the engine gives its hint: filling the last empty cell would make the
  // board look full afterwards, and a correct hint would be taken for the full-board case.
  const bool boardFull = !hasEmptyCell();
  auto position = gameEngine->hint();
  // On a full board the engine finds no empty cell and points at (0, 0) without changing its
  // grid. Such a board is only still in play because it repeats a number, so the hint mends a
  // wrong entry instead; otherwise the screen would show a solution the engine does not hold
  // and the game could never end.
  if (boardFull) position = mendFirstWrongEntry(position);
  gameStatus->currentHints -= 1;
  const BlockPtr& cell = (*blocks)[position.x][position.y];
  if (!cell) return;
  // A hint is no undoable step, and neither are the marks it removes.
  command::PencilMarksCommand(gameStatus->pencilMarks, gameStatus->currentGameMode, marksRemovedBy(cell, cell->number))
      .execute();
  // The event also returns to markHintNumber, which announces whether the hinted number is now
  // complete.
  dispatchCell(_markHintNumberEvent, cell, cell->number);
}

bool GameController::hasEmptyCell() const {
  // Taken from the engine rather than from the current mode, so the loops fit the grid the engine
  // holds: a pow of 3 gives a side of 9.
  const int side = gameEngine->pow() * gameEngine->pow();
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      if (gameEngine->used[i][j] == 0) return true;
    }
  }
  return false;
}

// Goes row by row and corrects the first entry that differs from the solution, one cell per call.
// If (2, 4) holds 5 and the solution there is 7, the engine's grid gets 7 and {2, 4} is returned.
// The fallback comes back unchanged when no entry differs.
view::game::CellPosition GameController::mendFirstWrongEntry(view::game::CellPosition fallback) {
  const int side = gameEngine->pow() * gameEngine->pow();
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      if (gameEngine->used[i][j] != gameEngine->numeros[i][j]) {
        gameEngine->used[i][j] = gameEngine->numeros[i][j];
        gameEngine->espacos[i][j] = 2;
        return {i, j};
      }
    }
  }
  return fallback;
}

void GameController::markHintNumber(int number) { verifyNumber(number); }

// Number availability.

void GameController::verifyNumber(int number) {
  // The range check keeps the index number - 1 inside the engine's counts.
  if (number < 1 || number > kSide) {
    platform::log::warn(kLog, "availability of number " + std::to_string(number) + " not announced");
    return;
  }
  const auto counts = gameEngine->getNumbersCount();
  // A number is complete when its count equals the side of the board: with a side of 9, a count of
  // 9 disables its button and a count of 8 enables it.
  const bool complete = counts[static_cast<std::size_t>(number - 1)] == maxNumber();
  dispatchNumber(complete ? _numberDisabledEvent : _numberEnabledEvent, number);
}

void GameController::disableNumbersHandler() { verifyAllNumbers(); }

void GameController::verifyAllNumbers() {
  const int last = maxNumber();
  for (int k = 1; k <= last; ++k) verifyNumber(k);
}

int GameController::maxNumber() const { return SudokuGameMode::getMaxNumber(gameStatus->currentGameMode); }

bool GameController::boardHasRepeats() const {
  const int pow = gameEngine->pow();
  // The engine's pow doubles as the mode here. Refusing other values keeps the loops within the
  // grid and the seen table.
  if (!isGameMode(pow)) return false;
  const int side = pow * pow;
  const auto& used = gameEngine->used;
  for (const utils::Unit unit : utils::UNITS) {
    for (int u = 0; u < side; ++u) {
      // Starts empty for each row, column and block, since a number may repeat across units but
      // not within one.
      std::array<bool, kSide + 1> seen{};
      for (int k = 0; k < side; ++k) {
        const auto [r, c] = utils::cellOfUnit(pow, unit, u, k);
        const int value = used[r][c];
        // Empty cells hold 0 and are passed over, so a half-filled board can be tested too: 4, 0,
        // 4 in one row is a repeat, 0, 0, 4 is not.
        if (value < 1 || value > kSide) continue;
        if (seen[static_cast<std::size_t>(value)]) return true;
        seen[static_cast<std::size_t>(value)] = true;
      }
    }
  }
  return false;
}

// Pencil marks on disk.

void GameController::loadPencilMarks() {
  // Until this has run there is no marks file, and savePencilMarks does nothing.
  _marksFile.emplace(localFilePlayer->storage());
  const utils::PencilMarksFile::Content content = _marksFile->load();
  for (const int mode : {SudokuGameMode::p3x3, SudokuGameMode::p4x4}) {
    // Cleared before the checks, so marks that are refused below leave the mode without any rather
    // than with those of an earlier load.
    gameStatus->pencilMarks.clear(mode);
    const auto& saved = *content.of(mode);
    if (!saved.present) continue;
    const SavedBoard& board = mode == SudokuGameMode::p4x4 ? gameStatus->board4x4 : gameStatus->board3x3;
    if (board.gametime() <= PlayerInfoStoredData::NO_GAME) {
      platform::log::info(kLog, "the pencil marks of mode " + std::to_string(mode) + " have no saved game; dropped");
      continue;
    }
    // The solution identifies the game, because it stays the same while the player's entries
    // change. numbers refers into the record itself, so it remains valid after the temporary that
    // handed it out is gone.
    const std::string& solution = utils::savedGameFieldsOf(localFilePlayer->getInfoData(), mode).numbers;
    if (saved.fingerprint != utils::PencilMarksFile::fingerprintOf(solution)) {
      platform::log::warn(kLog, "the pencil marks of mode " + std::to_string(mode) +
                                    " belong to another game than the saved one; dropped");
      continue;
    }
    keepFittingMarks(mode, saved);
  }
}

void GameController::keepFittingMarks(int mode, const utils::PencilMarksFile::ModeMarks& saved) {
  const SavedBoard& board = mode == SudokuGameMode::p4x4 ? gameStatus->board4x4 : gameStatus->board3x3;
  const int side = sideOf(mode);
  int dropped = 0;
  // Runs over the largest board even for the smaller mode, so that marks outside the smaller grid
  // are found, counted and cleared.
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      auto marks = saved.grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      const bool open = i < side && j < side && cellOf(board.spaces(), i, j) == 0 &&
                        cellOf(board.usednumbers(), i, j) == 0;
      for (int k = 0; k < kSide; ++k) {
        const auto bit = static_cast<std::size_t>(k);
        // A mark survives only in an open cell and only for a number of this board. With a side of
        // 9, bit 4 (number 5) stays in an open cell, while bit 11 (number 12) is dropped
        // everywhere.
        if (marks.test(bit) && (!open || k >= side)) {
          marks.reset(bit);
          ++dropped;
        }
      }
      gameStatus->pencilMarks.set(mode, i, j, marks);
    }
  }
  if (dropped > 0) {
    platform::log::warn(kLog, std::to_string(dropped) + " pencil marks of mode " + std::to_string(mode) +
                                  " do not fit the saved board (a filled cell or off the board); dropped");
  }
}

// Builds the content for both modes anew from the model and the record. The record must already
// describe the game being saved, because the fingerprint is taken from its solution text; that is
// why saveGame and endGame call this last of their writes.
void GameController::savePencilMarks() {
  if (!_marksFile) return;
  utils::PencilMarksFile::Content content;
  for (const int mode : {SudokuGameMode::p3x3, SudokuGameMode::p4x4}) {
    const utils::SavedGameFields fields = utils::savedGameFieldsOf(localFilePlayer->getInfoData(), mode);
    const model::PencilMarks::Grid* grid = gameStatus->pencilMarks.grid(mode);
    // A mode without a saved game or without marks is not filled in, so no marks of it are handed
    // on for saving.
    if (fields.gametime <= PlayerInfoStoredData::NO_GAME || !grid || gameStatus->pencilMarks.empty(mode)) continue;
    auto& saved = *content.of(mode);
    saved.present = true;
    saved.fingerprint = utils::PencilMarksFile::fingerprintOf(fields.numbers);
    saved.grid = *grid;
  }
  std::string error;
  _marksFile->save(content, error);
}

// Saving and the end of a game.

model::SavedBoard* GameController::currentBoard() {
  return gameStatus->currentGameMode == SudokuGameMode::p4x4 ? &gameStatus->board4x4 : &gameStatus->board3x3;
}

void GameController::saveGame() {
  const int mode = gameStatus->currentGameMode;
  // Outside a mode, or with the engine holding a game of the other mode, the engine's grid would
  // land in the wrong saved board and replace the game the player can still continue there.
  if (!isGameMode(mode) || gameEngine->pow() != mode) {
    platform::log::warn(kLog, "nothing saved: no game of mode " + std::to_string(mode) + " on the board");
    localFilePlayer->saveData();
    return;
  }
  SavedBoard& board = *currentBoard();
  // The engine supplies the grids; hints and clock are kept in gameStatus and have to be added
  // separately.
  gameEngine->toBoard(board);
  board.setHint(gameStatus->currentHints);
  board.setGametime(gameStatus->currentTime);
  writeBoardIntoRecord(board, mode);
  savePencilMarks();
}

void GameController::writeBoardIntoRecord(const SavedBoard& board, int gameMode) {
  if (isGameMode(gameMode)) {
    // The fields refer into the live record, so assigning to them changes it directly even though
    // f is const. saveData then writes it out.
    const utils::SavedGameFields f = utils::savedGameFieldsOf(localFilePlayer->getInfoData(), gameMode);
    f.numbers = SavedBoard::toText(board.numbers());
    f.spaces = SavedBoard::toText(board.spaces());
    f.usednumbers = SavedBoard::toText(board.usednumbers());
    f.gamemode = board.gameMode();
    f.level = board.level();
    f.hint = board.hint();
    f.gametime = gameStatus->currentTime;
  }
  localFilePlayer->saveData();
}

void GameController::dropBoardFromRecord(int gameMode) {
  if (isGameMode(gameMode)) {
    // Marks, record and model must be emptied together, or one of them would still offer the
    // finished game. The grids' text may stay, since the time alone marks the slot as empty.
    gameStatus->pencilMarks.clear(gameMode);
    utils::savedGameFieldsOf(localFilePlayer->getInfoData(), gameMode).gametime = PlayerInfoStoredData::NO_GAME;
    (gameMode == SudokuGameMode::p3x3 ? gameStatus->board3x3 : gameStatus->board4x4)
        .setGametime(PlayerInfoStoredData::NO_GAME);
  }
}

void GameController::recordBestTime() {
  const int mode = gameStatus->currentGameMode;
  SavePoint* point = gameStatus->getCurrentSavePoint();
  if (!point || !isGameMode(mode)) {
    platform::log::warn(kLog, "no best result kept for mode " + std::to_string(mode) + ", level " +
                                  std::to_string(gameStatus->currentGameLevel));
    return;
  }
  // Only a strictly shorter time counts: against a best of 300, another 300 changes nothing and
  // 299 replaces time, points and hints together. The hint value kept is the number of hints left,
  // not the number used.
  if (gameStatus->currentTime >= point->bestTime) return;
  point->bestTime = gameStatus->currentTime;
  point->bestPoint = gameStatus->currentPoint;
  point->bestHint = gameStatus->currentHints;
  const utils::BestFields fields =
      utils::bestFieldsOf(localFilePlayer->getInfoData(), mode, gameStatus->currentGameLevel);
  fields.time = point->bestTime;
  fields.point = point->bestPoint;
  fields.hint = point->bestHint;
}

void GameController::endGame() {
  recordBestTime();
  dropBoardFromRecord(gameStatus->currentGameMode);
  // One write for both: a new best saved apart from the dropped game would leave, after a kill
  // between the two, the won game on offer again.
  localFilePlayer->saveData();
  // Runs after the game is dropped, so its slot counts as empty and its marks are left out, while
  // those of the other mode are written again.
  savePencilMarks();
  _inGame = false;
}

// The save goes over the bus, so other listeners to SAVE_GAME are told as well. Once a game has
// ended or been left, a pause no longer saves.
void GameController::pauseGame() {
  if (_inGame) dispatch(_saveGameEvent);
}

void GameController::leaveGame() { _inGame = false; }

void GameController::disposeGame() {
  // The commands hold cells too, so both the undo list and _cells must let go before the screen's
  // cells can be freed.
  clearActions();
  // The screen's cells go with it.
  _cells.reset();
  _inGame = false;
}

void GameController::updateSoundsConfig() {
  localFilePlayer->getInfoData().sound = gameConfig->sound;
  localFilePlayer->saveData();
}

void GameController::saveInteractions() {}

// Sending.

void GameController::dispatch(GameEvent& event) {
  // The dispatcher is null until wire has run; an event sent earlier is dropped silently.
  if (dispatcher) dispatcher->dispatchEvent(event);
}

void GameController::dispatchCell(GameEvent& event, const BlockPtr& block, int number) {
  event.block = block;
  event.number = number;
  dispatch(event);
  // The event lives on; it must not keep the cell alive.
  event.block.reset();
}

// The event object is reused, so the number must be set on each sending or the last one would go
// out again.
void GameController::dispatchNumber(GameEvent& event, int number) {
  event.number = number;
  dispatch(event);
}

}  // namespace sudoku::controller
