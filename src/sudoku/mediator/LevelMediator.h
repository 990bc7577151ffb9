#pragma once
// Joins the LevelView to the rest of the game: one level choice per visit starts a new game of
// the mode chosen in the lobby, the back button and the back key return to the lobby, and the
// sound switch changes the sound setting.
//
// The wait for the page turn before the match-start ad runs on the frame clock's juggler.

#include <memory>

#include "mobile/ads/controller/SmartAdController.h"
#include "platform/anim/Juggler.h"
#include "platform/scene/Touch.h"
#include "sudoku/controller/GoogleGamesController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/BaseMediator.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/LevelView.h"

namespace sudoku::mediator {

class LevelMediator : public BaseMediator {
 public:
  // The length of the page turn: the match-start ad waits for it.
  static constexpr double PAGE_TURN_SECONDS = 0.7;

  explicit LevelMediator(platform::anim::Juggler& juggler) : BaseMediator(juggler) {}

  void wire(platform::context::Wiring& wiring) override;

  // True once a level has been chosen during this visit of the screen.
  bool selected() const { return _selected; }

  std::shared_ptr<mobile::ads::controller::SmartAdController> smartAdController;
  std::shared_ptr<sudoku::model::GameStatus> gameStatus;
  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  std::shared_ptr<sudoku::utils::LocalFilePlayerInfo> localFilePlayerInfo;
  std::shared_ptr<sudoku::controller::GoogleGamesController> gameCenter;
  // The screen, once it has been attached.
  view::LevelView* view = nullptr;

 private:
  void onViewAdded(view::LevelView& screen);
  void onLevelTouch(platform::scene::Event& event, int level);
  void chooseLevel(int level, bool touchEnded);
  void askForMatchStartAd();
  void back();
  void onSoundSwitch();
  void onGameModeUpdated();
  void onSoundSettingUpdated();

  bool _selected = false;
  events::ScreenNavigationEvent _toGame{events::ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS};
  events::ScreenNavigationEvent _toLobby{events::ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS};
  events::ScreenNavigationEvent _toSettings{events::ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS};
  events::GameEvent _newGame{events::GameEvent::NEW_GAME};
  events::SoundEvent _soundSetting{events::SoundEvent::UPDATE_AUDIOCONFIG};
};

}  // namespace sudoku::mediator
