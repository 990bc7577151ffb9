#pragma once
// Joins the GameView to the rest of the game: the board's input (BoardInput) becomes entries,
// erasing, hints and undo on the bus, the game clock (GameClock) counts the time of play, a full
// board ends the game, and pause, resume and leaving are answered.
//
// The application's wall-clock timers run the game clock, its juggler the end-of-match wait, and
// its key and wheel events the desktop controls; it must outlive the mediator.

#include <memory>
#include <string>
#include <vector>

#include "mobile/ads/controller/SmartAdController.h"
#include "platform/app/Application.h"
#include "sudoku/controller/GameController.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/BaseMediator.h"
#include "sudoku/mediator/BoardInput.h"
#include "sudoku/mediator/GameClock.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/view/GameView.h"

namespace sudoku::mediator {

class GameMediator : public BaseMediator, private BoardInput::Owner {
 public:
  static constexpr double END_AD_DELAY = 2;

  explicit GameMediator(platform::app::Application& application);
  ~GameMediator() override;
  GameMediator(const GameMediator&) = delete;
  GameMediator& operator=(const GameMediator&) = delete;

  void wire(platform::context::Wiring& wiring) override;

  // Bus handlers.
  void updateBoard();
  void newGame();
  void continueGame();
  void startPlay();
  void onMarkNumber();
  void onMarkWrongNumber(const view::game::BlockPtr& block, int number);
  void markHintNumber(const view::game::BlockPtr& block, int number);
  void onSelectNumber(int index);
  void onNumberDisabled(int number);
  void onNumberEnabled(int number);
  void onUndoDisabled();
  void onUndoEnabled();
  void onPauseGame();
  void onPauseFromAdGame();
  void onResumeGame();
  void onEndGame();
  void onLeaveGame();

  // The selections; at most one of the two is set.
  const view::game::BlockPtr& selectedBlock() const { return _input.selectedBlock(); }
  void setSelectedBlock(view::game::BlockPtr cell) { _input.setSelectedBlock(std::move(cell)); }
  const view::game::SelectButtonPtr& selectedNumberButton() const { return _input.selectedNumberButton(); }
  void setSelectedNumberButton(view::game::SelectButtonPtr button) {
    _input.setSelectedNumberButton(std::move(button));
  }

  // The game clock's timer.
  bool timerRunning() const { return _clock.running(); }
  int timerCount() const { return _clock.count(); }
  // The screen's controls answer (play has started and not ended).
  bool controlsActive() const override { return _controlsActive; }
  bool pauseFromAds() const override { return _pauseFromAds; }
  // Numbers entered now toggle pencil marks (the pencil tool is on).
  bool pencilOn() const override { return _pencilOn; }
  void setPencilOn(bool on);

  std::shared_ptr<sudoku::model::GameStatus> gameStatus;
  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  std::shared_ptr<mobile::ads::controller::SmartAdController> adController;
  std::shared_ptr<sudoku::controller::GameController> gameController;
  std::shared_ptr<sudoku::controller::ScreenNavigationController> navigation;
  // The screen, once it has been attached.
  view::GameView* view = nullptr;

 private:
  void onViewAdded(view::GameView& screen);
  void onViewRemoved(view::GameView& screen);
  // Controls.
  void activateControls();
  void stopListening();
  void listenToBackKey();
  void onTouchEnded(platform::scene::DisplayObject& control, const std::string& name, std::function<void()> action);
  void onPause();
  void onHome();

  // What the board's input asks of the game.
  void enterNumber(const view::game::BlockPtr& cell, int number) override;
  void onHint() override;
  void onErase() override;
  void onUndo() override;
  void onPencil() override;
  void onGoBack() override;
  void playEffect(const char* name) override;

  // The game flow.
  void markBlock(const view::game::BlockPtr& cell, int number);
  void checkWin();
  void flashRepeatedCells();
  // The cells of the board in play holding `number` in the row, the column or the block of
  // `cell`, the cell itself not counted.
  std::vector<view::game::BlockPtr> clashesWith(const view::game::Block& cell, int number) const;
  void leaveBoard();
  void onTick(int count);

  void dispatch(platform::scene::Event& event);

  // The seconds the game had when play began; the clock counts on from them.
  int _startCount = 0;
  bool _pauseFromAds = false;
  bool _controlsActive = false;
  bool _pencilOn = false;
  // Counts the starts and ends of play, so a fade-in that completes after its game ended
  // activates nothing.
  int _playRound = 0;
  // Held weakly by delayed calls and timers, which may outlive the mediator.
  std::shared_ptr<GameMediator*> _alive = std::make_shared<GameMediator*>(this);

  platform::app::Application& _application;
  BoardInput _input;
  GameClock _clock;

  // One event object per type the mediator sends.
  events::GameEvent _createGameEvent{events::GameEvent::CREATE_GAME};
  events::GameEvent _showGameEvent{events::GameEvent::SHOW_GAME};
  events::GameEvent _markVerifyEvent{events::GameEvent::MARK_NUMBER_VERIFY};
  events::GameEvent _unmarkEvent{events::GameEvent::UNMARK_NUMBER};
  events::GameEvent _hintEvent{events::GameEvent::HINT_NUMBER};
  events::GameEvent _undoEvent{events::GameEvent::UNDO};
  events::GameEvent _toggleMarkEvent{events::GameEvent::TOGGLE_MARK};
  events::GameEvent _verifyDisabledEvent{events::GameEvent::VERIFY_DISABLED_NUMBERS};
  events::GameEvent _saveGameEvent{events::GameEvent::SAVE_GAME};
  events::GameEvent _pauseGameEvent{events::GameEvent::PAUSE_GAME};
  events::GameEvent _resumeGameEvent{events::GameEvent::RESUME_GAME};
  events::GameEvent _leaveGameEvent{events::GameEvent::LEAVE_GAME};
  events::GameEvent _endGameEvent{events::GameEvent::END_GAME};
  events::GameEvent _disposeGameEvent{events::GameEvent::DISPOSE_GAME};
  events::ScreenNavigationEvent _toPauseEvent{events::ScreenNavigationEvent::NAVIGATE_TO_PAUSE_SCREENS};
  events::ScreenNavigationEvent _toLobbyEvent{events::ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS};
  events::ScreenNavigationEvent _toEndGameEvent{events::ScreenNavigationEvent::NAVIGATE_TO_END_GAME_SCREENS};
  events::SoundEvent _soundEvent{events::SoundEvent::PLAY_EFFECT};
};

}  // namespace sudoku::mediator
