#pragma once
// Runs the game flow: new and continued games, entries and refusals, pencil marks, undo, hints,
// complete numbers, saving, pausing, the end with its best time, the sound setting.
//
// The timed steps of a new game run on the frame clock's juggler, and going to the background
// (told by the application) saves a running game; both must outlive the controller.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/DelayedCall.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/context/Component.h"
#include "platform/context/Context.h"
#include "platform/scene/EventDispatcher.h"
#include "sudoku/command/AbstractCommand.h"
#include "sudoku/command/MarkNumberCommand.h"
#include "sudoku/command/PencilMarksCommand.h"
#include "sudoku/command/UndoList.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/model/SavedBoard.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/utils/PencilMarksFile.h"
#include "sudoku/utils/PlayerInfoStoredData.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/GameEngine.h"

namespace sudoku::controller {

class GameController : public platform::context::Component {
 public:
  static constexpr int MAX_LEVEL = utils::PlayerInfoStoredData::MAX_LEVEL;
  static constexpr int HINTS_PER_GAME = utils::PlayerInfoStoredData::MAX_HINTS;
  // A saved game's clock counts on from its time in an int: far below where it would overflow.
  static constexpr int MAX_SAVED_SECONDS = 1'000'000'000;
  // The timed steps of a new game, in seconds of the frame clock from the request.
  static constexpr double SOLUTION_DELAY = 1.3;
  static constexpr double LEVEL_DELAY = 2.0;
  static constexpr double START_DELAY = 2.3;
  static constexpr double SELECT_DELAY = 2.9;

  GameController(platform::anim::Juggler& juggler, platform::app::Application& application);
  ~GameController() override;
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  void wire(platform::context::Wiring& wiring) override;
  // Builds the game model from the record and loads the stored sound setting.
  void postConstruct() override;

  // Bus handlers.
  void createGame(const events::Blocks* blocks);
  void showGame(const events::Blocks* blocks);
  void continueGame();
  void startGame();
  void markNumberVerify(const view::game::BlockPtr& block, int number);
  void markNumber(const view::game::BlockPtr& block, int number);
  void markWrongNumber(const view::game::BlockPtr& block, int number);
  void unmarkNumber(const view::game::BlockPtr& block);
  void hintNumber(const events::Blocks* blocks);
  void markHintNumber(int number);
  void undoHandler();
  void redoHandler();
  void disableNumbersHandler();
  void saveGame();
  void pauseGame();
  void leaveGame();
  void endGame();
  void disposeGame();
  void updateSoundsConfig();
  void saveInteractions();
  // Pencil mark `number` on or off in an empty cell, one undoable step; the rule check does not
  // apply to marks. A given or filled cell, or a number off the board, changes nothing.
  void toggleMark(const view::game::BlockPtr& block, int number);

  // Announces whether `number` (1..16) stands correctly in all its cells.
  void verifyNumber(int number);

  // Whether a number stands twice in a row, a column or a block of the board as the engine
  // holds it. Entries pass the rule check, but a hint writes its solution number without it, so
  // a full board is a solution only when this is false.
  bool boardHasRepeats() const;

  bool inGame() const { return _inGame; }
  const command::UndoList::Commands& actionList() const { return _undoList.commands(); }
  // Position of the last applied command; -1 when none is applied.
  int index() const { return _undoList.index(); }

  platform::scene::EventDispatcher* dispatcher = nullptr;
  std::shared_ptr<model::GameStatus> gameStatus;
  std::shared_ptr<model::GameConfig> gameConfig;
  std::shared_ptr<view::game::GameEngine> gameEngine;
  std::shared_ptr<utils::LocalFilePlayerInfo> localFilePlayer;

 private:
  void buildSavePoints();
  void buildSavedBoards();
  void dropUnplayableBoard(model::SavedBoard& board, int slotMode);
  void listenToApplication();
  void onDeactivate();

  // The steps of a new game.
  void placeSolution(const events::Blocks& blocks, int side);
  void placeLevel(const events::Blocks& blocks, int side);
  void beginNewGame();
  void preselectNumber(int side);
  void later(double seconds, std::function<void()> step);
  void cancelPendingSteps();

  void addCommand(std::unique_ptr<command::AbstractCommand> command);
  // The marks that an entry of `number` into `cell` removes: the cell's own, and `number` in
  // its row, column and block.
  std::vector<command::PencilMarksCommand::Change> marksRemovedBy(const view::game::BlockPtr& cell, int number) const;
  // `entry` alone when no marks change, else one step of both (the marks cleared first, so that
  // taking it back empties the cell before its marks return).
  std::unique_ptr<command::AbstractCommand> withMarks(std::unique_ptr<command::AbstractCommand> entry,
                                                      std::vector<command::PencilMarksCommand::Change> changes);
  void loadPencilMarks();
  void keepFittingMarks(int mode, const utils::PencilMarksFile::ModeMarks& saved);
  void savePencilMarks();
  void clearActions();
  void verifyAllNumbers();
  int maxNumber() const;
  bool hasEmptyCell() const;
  view::game::CellPosition mendFirstWrongEntry(view::game::CellPosition fallback);

  model::SavedBoard* currentBoard();
  void writeBoardIntoRecord(const model::SavedBoard& board, int gameMode);
  // Both change the live record only; the caller saves it.
  void dropBoardFromRecord(int gameMode);
  void recordBestTime();

  void dispatch(events::GameEvent& event);
  void dispatchCell(events::GameEvent& event, const view::game::BlockPtr& block, int number);
  void dispatchNumber(events::GameEvent& event, int number);

  command::UndoList _undoList;
  bool _inGame = false;
  // The cells of the game on the board, from its creation or continuation: the marks an entry
  // removes lie in other cells than its own.
  std::shared_ptr<events::Blocks> _cells;
  std::optional<utils::PencilMarksFile> _marksFile;

  platform::anim::Juggler& _juggler;
  platform::app::Application& _application;
  bool _listeningToApplication = false;
  platform::scene::ListenerId _activateId = 0;
  platform::scene::ListenerId _deactivateId = 0;
  std::vector<platform::anim::DelayedCallPtr> _pendingSteps;

  // One event object per type the controller sends.
  events::GameEvent _startGameEvent{events::GameEvent::START_GAME};
  events::GameEvent _markNumberEvent{events::GameEvent::MARK_NUMBER};
  events::GameEvent _markWrongNumberEvent{events::GameEvent::MARK_WRONG_NUMBER};
  events::GameEvent _markHintNumberEvent{events::GameEvent::MARK_HINT_NUMBER};
  events::GameEvent _selectNumberEvent{events::GameEvent::SELECT_NUMBER};
  events::GameEvent _undoEnabledEvent{events::GameEvent::UNDO_ENABLED};
  events::GameEvent _undoDisabledEvent{events::GameEvent::UNDO_DISABLED};
  events::GameEvent _redoDisabledEvent{events::GameEvent::REDO_DISABLED};
  events::GameEvent _numberEnabledEvent{events::GameEvent::NUMBER_ENABLED};
  events::GameEvent _numberDisabledEvent{events::GameEvent::NUMBER_DISABLED};
  events::GameEvent _saveGameEvent{events::GameEvent::SAVE_GAME};
  events::GameEvent _pauseFromAdEvent{events::GameEvent::PAUSE_GAME_FROM_AD};
};

}  // namespace sudoku::controller
