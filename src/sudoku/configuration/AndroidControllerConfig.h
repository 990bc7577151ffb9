/*
 * Holds the shared controllers in public fields, fills them in the constructor and adds them to a
 * context on request. Constructing the object registers nothing: registerInto has to be called
 * afterwards. The default advertising model comes from a static function, so it can be had without
 * building the controllers.
 */
#pragma once
// The shared controllers, built in the order the container wires them.

#include <memory>

#include "mobile/ads/controller/SmartAdController.h"
#include "mobile/crosspromotion/Crosspromotion.h"
#include "mobile/moregames/MoreGamesController.h"
#include "mobile/share/InviteFriendsController.h"
#include "platform/app/Services.h"
#include "platform/context/Context.h"
#include "sudoku/controller/GameController.h"
#include "sudoku/controller/GoogleGamesController.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/controller/SoundController.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/game/GameEngine.h"

namespace sudoku::configuration {

// Copies of this object share the same controllers, as the fields are shared pointers.
class AndroidControllerConfig {
 public:
  explicit AndroidControllerConfig(const platform::app::Services& services);
  void registerInto(platform::context::Context& context) const;

  // The advertising configuration used until (and unless) the server's arrives.
  static mobile::ads::service::SmartAdModel defaultAdModel();

  // C++ builds members in the order declared here, not in that of the constructor's list, so
  // moving a field changes the construction order.
  std::shared_ptr<controller::ScreenNavigationController> navigation;
  std::shared_ptr<view::game::GameEngine> gameEngine;
  std::shared_ptr<controller::GameController> gameController;
  std::shared_ptr<controller::SoundController> sound;
  std::shared_ptr<controller::GoogleGamesController> gameService;
  std::shared_ptr<mobile::share::InviteFriendsController> invitations;
  std::shared_ptr<mobile::crosspromotion::Crosspromotion> crossPromotion;
  std::shared_ptr<mobile::moregames::MoreGamesController> moreGames;
  std::shared_ptr<mobile::ads::controller::SmartAdController> ads;
  std::shared_ptr<utils::LocalFilePlayerInfo> playerRecord;
};

}  // namespace sudoku::configuration
