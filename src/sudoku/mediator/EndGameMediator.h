#pragma once
// Joins the EndGameView to the rest of the game: fills it with the finished game's result and
// offers a new game of the same mode and level, or the lobby.

#include <memory>

#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/BaseMediator.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/sounds/Sounds.h"
#include "sudoku/view/EndGameView.h"

namespace sudoku::mediator {

class EndGameMediator : public BaseMediator {
 public:
  void wire(platform::context::Wiring& wiring) override;

  std::shared_ptr<sudoku::model::GameStatus> gameStatus;
  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  // The screen, once it has been attached.
  view::EndGameView* view = nullptr;

 private:
  void onViewAdded(view::EndGameView& screen);
  void updateScore();
  void playAgain();
  void goHome();

  events::ScreenNavigationEvent _gameEvent{events::ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS};
  events::ScreenNavigationEvent _lobbyEvent{events::ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS};
  events::GameEvent _newGameEvent{events::GameEvent::NEW_GAME};
  events::SoundEvent _victoryEvent{events::SoundEvent::PLAY_EFFECT, sounds::Sounds::Vitoria};
};

}  // namespace sudoku::mediator
