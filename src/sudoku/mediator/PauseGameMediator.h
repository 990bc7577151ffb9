#pragma once
// Joins the PauseGameView to the rest of the game: resume, save and go home, the sound switch
// and the settings; each pause brings the time reached so far. On the desktop P or Space
// resumes, as the Continue button does, while the pause screen is the current screen.
//
// The application's key events reach it; the application must outlive the mediator.

#include <memory>

#include "platform/app/Application.h"
#include "platform/app/KeyboardEvent.h"
#include "sudoku/controller/GoogleGamesController.h"
#include "sudoku/controller/ScreenNavigationController.h"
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
  explicit PauseGameMediator(platform::app::Application& application);
  ~PauseGameMediator() override;
  PauseGameMediator(const PauseGameMediator&) = delete;
  PauseGameMediator& operator=(const PauseGameMediator&) = delete;

  void wire(platform::context::Wiring& wiring) override;

  std::shared_ptr<sudoku::controller::GoogleGamesController> gameCenter;
  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  std::shared_ptr<sudoku::model::GameStatus> gameStatus;
  std::shared_ptr<sudoku::controller::ScreenNavigationController> navigation;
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
  void onKeyDown(platform::app::KeyboardEvent& event);
  bool isCurrentScreen() const;

  platform::app::Application& _application;
  platform::scene::ListenerId _keyListener = 0;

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
