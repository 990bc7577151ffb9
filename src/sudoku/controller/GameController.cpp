#include "sudoku/controller/GameController.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Log.h"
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
constexpr int kSide = view::game::GameEngine::SIDE;

bool isGameMode(int mode) { return mode == SudokuGameMode::p3x3 || mode == SudokuGameMode::p4x4; }

// The grid side of a mode; 0 for anything that is not a mode.
int sideOf(int mode) { return isGameMode(mode) ? SudokuGameMode::getMaxNumber(mode) : 0; }

// A saved matrix keeps whatever shape it was read in; a missing cell reads 0.
int cellOf(const SavedBoard::Matrix& matrix, int i, int j) {
  const auto row = static_cast<std::size_t>(i);
  const auto column = static_cast<std::size_t>(j);
  if (row >= matrix.size() || column >= matrix[row].size()) return 0;
  return matrix[row][column];
}

SavePoint savePointOf(const utils::BestFields& fields) { return SavePoint(fields.time, fields.point, fields.hint); }

}  // namespace

GameController::GameController(platform::anim::Juggler& juggler, platform::app::Application& application)
    : _juggler(juggler), _application(application) {}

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
}

void GameController::postConstruct() {
  buildSavePoints();
  gameConfig->sound = localFilePlayer->getInfoData().sound;
  buildSavedBoards();
  listenToApplication();
  _inGame = false;
}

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
  dropUnplayableBoard(gameStatus->board3x3, SudokuGameMode::p3x3);
  dropUnplayableBoard(gameStatus->board4x4, SudokuGameMode::p4x4);
}

void GameController::dropUnplayableBoard(SavedBoard& board, int slotMode) {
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
  board.setGametime(PlayerInfoStoredData::NO_GAME);
}

void GameController::listenToApplication() {
  if (_listeningToApplication) return;
  _listeningToApplication = true;
  // Coming back changes nothing: the player resumes from the game screen's pause cover.
  _activateId = _application.addEventListener(platform::app::ACTIVATE, [](platform::scene::Event&) {});
  _deactivateId =
      _application.addEventListener(platform::app::DEACTIVATE, [this](platform::scene::Event&) { onDeactivate(); });
}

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
  const int side = sideOf(mode);
  gameEngine->openSudoku();
  later(SOLUTION_DELAY, [this, cells, side, mode] {
    gameEngine->newSudoku(mode);
    placeSolution(*cells, side);
  });
  later(LEVEL_DELAY, [this, cells, side] { placeLevel(*cells, side); });
  later(START_DELAY, [this] { beginNewGame(); });
  later(SELECT_DELAY, [this, side] { preselectNumber(side); });
}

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

void GameController::beginNewGame() {
  clearActions();
  gameStatus->currentHints = HINTS_PER_GAME;
  dispatch(_startGameEvent);
  dispatch(_undoDisabledEvent);
  dispatch(_redoDisabledEvent);
}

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
  for (int k = 0; k < side; ++k) verifyNumber(k + 1);
  dispatchNumber(_selectNumberEvent, choice);
}

void GameController::later(double seconds, std::function<void()> step) {
  _pendingSteps.push_back(_juggler.delayCall(seconds, std::move(step)));
}

void GameController::cancelPendingSteps() {
  for (const auto& step : _pendingSteps) step->cancel();
  _pendingSteps.clear();
}

// A continued game.

void GameController::continueGame() {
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
  const SavedBoard& board = *currentBoard();
  const int side = sideOf(gameStatus->currentGameMode);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const BlockPtr& cell = (*blocks)[i][j];
      if (!cell) continue;
      cell->reset();
      cell->number = cellOf(board.numbers(), i, j);
      cell->setAlpha(0);
      const int shown = cellOf(board.usednumbers(), i, j);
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
  if (!gameEngine->verificar(row, column, static_cast<unsigned>(number))) {
    dispatchCell(_markWrongNumberEvent, block, number);
    verifyNumber(block->number);
    return;
  }
  dispatchCell(_markNumberEvent, block, number);
}

void GameController::markNumber(const BlockPtr& block, int number) {
  if (!block) return;
  const int previous = block->putNumber;
  auto command = std::make_unique<command::MarkNumberCommand>(block, number, *gameEngine);
  command->execute();
  addCommand(std::move(command));
  verifyNumber(number);
  // Writing over an entry can take a number below complete again; its button must come back.
  if (previous != 0 && previous != number) verifyNumber(previous);
}

void GameController::markWrongNumber(const BlockPtr& block, int number) {
  if (block) block->showWrong(number);
}

void GameController::unmarkNumber(const BlockPtr& block) {
  if (!block) {
    platform::log::warn(kLog, "erasing without a cell ignored");
    return;
  }
  const int solution = block->number;
  auto command = std::make_unique<command::MarkNumberCommand>(block, 0, *gameEngine);
  command->execute();
  addCommand(std::move(command));
  verifyNumber(solution);
}

void GameController::addCommand(std::unique_ptr<command::MarkNumberCommand> command) {
  _undoList.add(std::move(command));
  dispatch(_undoEnabledEvent);
  dispatch(_redoDisabledEvent);
}

void GameController::clearActions() { _undoList.clear(); }

void GameController::undoHandler() {
  _undoList.undo();
  if (!_undoList.canUndo()) dispatch(_undoDisabledEvent);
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
  dispatchCell(_markHintNumberEvent, cell, cell->number);
}

bool GameController::hasEmptyCell() const {
  const int side = gameEngine->pow() * gameEngine->pow();
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      if (gameEngine->used[i][j] == 0) return true;
    }
  }
  return false;
}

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
  if (number < 1 || number > kSide) {
    platform::log::warn(kLog, "availability of number " + std::to_string(number) + " not announced");
    return;
  }
  const auto counts = gameEngine->getNumbersCount();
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
  if (!isGameMode(pow)) return false;
  const int side = pow * pow;
  const auto& used = gameEngine->used;
  for (const utils::Unit unit : utils::UNITS) {
    for (int u = 0; u < side; ++u) {
      std::array<bool, kSide + 1> seen{};
      for (int k = 0; k < side; ++k) {
        const auto [r, c] = utils::cellOfUnit(pow, unit, u, k);
        const int value = used[r][c];
        if (value < 1 || value > kSide) continue;
        if (seen[static_cast<std::size_t>(value)]) return true;
        seen[static_cast<std::size_t>(value)] = true;
      }
    }
  }
  return false;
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
  gameEngine->toBoard(board);
  board.setHint(gameStatus->currentHints);
  board.setGametime(gameStatus->currentTime);
  writeBoardIntoRecord(board, mode);
}

void GameController::writeBoardIntoRecord(const SavedBoard& board, int gameMode) {
  if (isGameMode(gameMode)) {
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
  _inGame = false;
}

void GameController::pauseGame() {
  if (_inGame) dispatch(_saveGameEvent);
}

void GameController::leaveGame() { _inGame = false; }

void GameController::disposeGame() {
  clearActions();
  _inGame = false;
}

void GameController::updateSoundsConfig() {
  localFilePlayer->getInfoData().sound = gameConfig->sound;
  localFilePlayer->saveData();
}

void GameController::saveInteractions() {}

// Sending.

void GameController::dispatch(GameEvent& event) {
  if (dispatcher) dispatcher->dispatchEvent(event);
}

void GameController::dispatchCell(GameEvent& event, const BlockPtr& block, int number) {
  event.block = block;
  event.number = number;
  dispatch(event);
  // The event lives on; it must not keep the cell alive.
  event.block.reset();
}

void GameController::dispatchNumber(GameEvent& event, int number) {
  event.number = number;
  dispatch(event);
}

}  // namespace sudoku::controller
