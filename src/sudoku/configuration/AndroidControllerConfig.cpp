/*
 * Builds the shared controllers from the platform services and, as a separate step, hands them to
 * a context. Construction reads the tags, version and publisher from Const, so the descriptor has
 * to be given to Const first. The advertising controller starts from the default model made here.
 * Pictures of the atlas are reached through a function instead of being passed in, since the atlas
 * may not have loaded yet when the controllers are built.
 */
#include "sudoku/configuration/AndroidControllerConfig.h"

#include "mobile/locale/LocaleManager.h"
#include "mobile/util/BannerUtils.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/utils/AlertHelper.h"

namespace sudoku::configuration {
namespace {

// A picture of the game's atlas; null before it has loaded.
std::shared_ptr<platform::scene::Texture> gameTexture(const std::string& name) {
  // Asks for the manager on each call and keeps no pointer to it, since AssetsLoader can replace
  // or drop it.
  const auto* manager = AssetsLoader::assetManager();
  return manager ? manager->getTexture(name) : nullptr;
}

}  // namespace

mobile::ads::service::SmartAdModel AndroidControllerConfig::defaultAdModel() {
  using mobile::ads::service::SmartAdModel;
  SmartAdModel model;
  // The tags are read from Const at this moment; they are empty lists when Const::init has not
  // run.
  model.setBannerTagsInGameSP(Const::BANNER_TAGS());
  model.setBannerTimeInGameSP(60);
  model.setMatchEndInterstitialActiveSP(true);
  model.setMatchEndInterstitialSizeSP("INTERSTITIAL");
  model.setMatchEndInterstitialTagsSP(Const::INTERSTITIAL_TAGS());
  model.setMatchEndInterstitialProbabilitySP(100);
  model.setMatchStartInterstitialActiveSP(true);
  model.setMatchStartInterstitialSizeSP("INTERSTITIAL");
  model.setMatchStartInterstitialTagsSP(Const::INTERSTITIAL_TAGS());
  model.setMatchStartInterstitialProbabilitySP(100);
  model.setFullBannerTags(Const::INTERSTITIAL_TAGS());
  model.setFullBannerSize("INTERSTITIAL");
  model.setFullBannerValue(1000);
  model.setFullBannerType("TOTAL_ITERATIONS");
  model.setFullBannerActive(true);
  return model;
}

// gameTexture goes in as a function, so a picture is looked up when it is asked for. The cross
// promotion also gets the address of services.text, so that object has to stay alive as long as it
// is used there. Language and banner size are worked out once, here.
AndroidControllerConfig::AndroidControllerConfig(const platform::app::Services& services)
    : navigation(std::make_shared<controller::ScreenNavigationController>(services.juggler, services.application)),
      gameEngine(std::make_shared<view::game::GameEngine>(services.random)),
      gameController(std::make_shared<controller::GameController>(services.juggler, services.application)),
      sound(std::make_shared<controller::SoundController>(services.audio, services.juggler, services.appDirectory)),
      gameService(std::make_shared<controller::GoogleGamesController>()),
      invitations(std::make_shared<mobile::share::InviteFriendsController>(
          mobile::share::InviteServices{services.application, services.juggler, services.appDirectory, services.text,
                                        services.device, services.server, ""})),
      crossPromotion(std::make_shared<mobile::crosspromotion::Crosspromotion>(
          mobile::crosspromotion::CrosspromotionServices{services.http, services.storage, services.application,
                                                         services.juggler, services.links, services.calendar,
                                                         services.server, "", &gameTexture, &services.text},
          Const::APPLICATION, mobile::locale::LocaleManager::getLanguage(), false)),
      moreGames(std::make_shared<mobile::moregames::MoreGamesController>(
          false, true, services.links, services.device.manufacturer, Const::STORE_PUBLISHER())),
      ads(std::make_shared<mobile::ads::controller::SmartAdController>(
          mobile::ads::controller::SmartAdController::ServiceAccess{
              services.http, services.storage, services.application, services.random, services.server,
              services.device.preferredLanguages, Const::VERSION()},
          Const::APPLICATION, defaultAdModel(), mobile::util::BannerUtils::resolveBannerSize(), "bottomCenter")),
      playerRecord(utils::LocalFilePlayerInfo::create(services.storage)) {
  // Needs playerRecord to exist, so it stands in the body, after the whole initializer list.
  playerRecord->onFirstUnsavedSave(&utils::AlertHelper::showUnsavedProgress);
}

// Adds the controllers in the order of construction. The context is given the shared pointers held
// here, so both refer to the same objects.
void AndroidControllerConfig::registerInto(platform::context::Context& context) const {
  context.add(navigation);
  context.add(gameEngine);
  context.add(gameController);
  context.add(sound);
  context.add(gameService);
  context.add(invitations);
  context.add(crossPromotion);
  context.add(moreGames);
  context.add(ads);
  context.add(playerRecord);
}

}  // namespace sudoku::configuration
