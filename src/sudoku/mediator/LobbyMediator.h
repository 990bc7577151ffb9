#pragma once
// Joins the LobbyView to the rest of the game: the mode cards lead to the level screen, or,
// for a mode with an unfinished game, to an alert that continues or replaces it; it places the
// banner whenever the lobby, pause or end-of-game screen is requested and hides it while the
// cross-promotion covers the screen.
//
// The card lock and the wait for the page turn run on the frame clock's juggler.

#include <memory>
#include <string>

#include "mobile/ads/controller/SmartAdController.h"
#include "mobile/crosspromotion/Crosspromotion.h"
#include "mobile/moregames/MoreGamesController.h"
#include "mobile/share/InviteFriendsController.h"
#include "platform/anim/Juggler.h"
#include "platform/scene/Touch.h"
#include "sudoku/controller/GoogleGamesController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/BaseMediator.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/view/LobbyView.h"

namespace sudoku::mediator {

class LobbyMediator : public BaseMediator {
 public:
  // The length of the page turn: the match-start ad waits for it.
  static constexpr double PAGE_TURN_SECONDS = 0.7;
  // How long both cards stay locked after a tap.
  static constexpr double CARD_LOCK_SECONDS = 1;
  static constexpr const char* BANNER_POSITION = "bottomCenter";
  static constexpr const char* INVITE_ALIAS = "sudoku";

  explicit LobbyMediator(platform::anim::Juggler& juggler) : BaseMediator(juggler) {}

  // What the invite-friends popup is handed, in the order of its init.
  struct InviteTexts {
    std::string appName, title, smsTitle, othersTitle, facebookID, facebookMsg, smsMsg, subject, genericMsg, fontName;
  };

  void wire(platform::context::Wiring& wiring) override;

  // The texts of the current language, with the game's name and the invite link put in.
  InviteTexts inviteTexts() const;

  std::shared_ptr<sudoku::model::GameConfig> gameConfig;
  std::shared_ptr<sudoku::model::GameStatus> gameStatus;
  std::shared_ptr<mobile::share::InviteFriendsController> shareController;
  std::shared_ptr<mobile::crosspromotion::Crosspromotion> crossPromotion;
  std::shared_ptr<mobile::moregames::MoreGamesController> moreGames;
  std::shared_ptr<mobile::ads::controller::SmartAdController> smartAds;
  std::shared_ptr<sudoku::controller::GoogleGamesController> gameCenter;
  // The screen, once it has been attached.
  view::LobbyView* view = nullptr;

 private:
  void onViewAdded(view::LobbyView& screen);
  void onCardTouch(platform::scene::Event& event, int gameMode);
  void chooseMode(int gameMode);
  void disableButtons();
  void startGameMode();
  void continueGame();
  void onLobbyRequested();
  void placeBanner();
  void setBannerVisible(bool visible);

  events::ScreenNavigationEvent _toLevel{events::ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS};
  events::ScreenNavigationEvent _toSettings{events::ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS};
  events::ScreenNavigationEvent _toGame{events::ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS};
  events::GameEvent _updateGameMode{events::GameEvent::UPDATE_GAME_MODE};
  events::GameEvent _continueGame{events::GameEvent::CONTINUE_GAME};
};

}  // namespace sudoku::mediator
