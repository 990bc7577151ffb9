#pragma once
// Joins the PauseGameView to the rest of the game: resume, save and go home, the sound switch
// and the settings; each pause brings the time reached so far.

#include <memory>

#include "sudoku/controller/GoogleGamesController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/BaseMediator.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/sounds/Sounds.h"
#include "sudoku/view/PauseGameView.h"

namespace sudoku::mediator {

class PauseGameMediator : public BaseMediator {
 public:
  void wire(platform::context::Wiring& wiring) override;

  std::shared_ptr<sudoku::controller::GoogleGamesController> gameCenter;
  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  std::shared_ptr<sudoku::model::GameStatus> gameStatus;
  // The screen, once it has been attached.
  view::PauseGameView* view = nullptr;

 private:
  void onViewAdded(view::PauseGameView& screen);
  void onPauseGame();
  void onAudioConfigChanged();
  void resume();
  void goHome();
  void openSettings();
  void onSoundSwitched();

  events::GameEvent _resumeGameEvent{events::GameEvent::RESUME_GAME};
  events::GameEvent _saveGameEvent{events::GameEvent::SAVE_GAME};
  events::GameEvent _leaveGameEvent{events::GameEvent::LEAVE_GAME};
  events::ScreenNavigationEvent _lobbyEvent{events::ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS};
  events::ScreenNavigationEvent _settingsEvent{events::ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS};
  events::ScreenNavigationEvent _closeEvent{events::ScreenNavigationEvent::REMOVE_POPUP_SCREENS};
  events::SoundEvent _victoryEvent{events::SoundEvent::PLAY_EFFECT, sounds::Sounds::Vitoria};
  events::SoundEvent _audioConfigEvent{events::SoundEvent::UPDATE_AUDIOCONFIG};
};

}  // namespace sudoku::mediator
