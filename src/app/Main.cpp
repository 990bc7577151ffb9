#include "app/Main.h"

#include "app/Splash.h"
#include "mobile/analytics/UsageAnalytics.h"
#include "mobile/apptracker/AppTrackerController.h"
#include "mobile/locale/LanguageChoice.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/core/Log.h"
#include "platform/native/AlertDialog.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/events/AssetsLoaderEvent.h"
#include "sudoku/view/BaseView.h"

namespace app {

namespace log = platform::log;

Main::~Main() {
  if (_root) _root->removeFromParent();
}

void Main::start(const std::string& language) {
  _desk = std::make_unique<Desk>(_services.application);
  Splash splash(_services.application.stage(), _services.appDirectory);
  // On screen at once: the language, the bundles and the atlas come after the first frame.
  _services.application.renderNow();
  if (language.empty()) {
    _language = mobile::locale::chooseLanguage(_services.device.preferredLanguages);
  } else {
    // The same choice as for the device's languages, so "de-DE" is German; only a code that
    // choice does not know ends in the fallback, and that is said.
    _language = mobile::locale::chooseLanguage({language});
    if (_language == mobile::locale::DEFAULT_LANGUAGE && language.substr(0, 2) != mobile::locale::DEFAULT_LANGUAGE) {
      log::warn("Main", "unknown language '" + language + "'; using " + _language);
    }
  }
  log::info("Main", "language " + _language);
  // The native alerts show the game's texts, so they take the game's language, not the system's.
  _services.alerts.setLanguage(_language);

  using sudoku::configuration::Const;
  mobile::apptracker::AppTrackerController::init(Const::INSTALL_TRACKER_ID(), Const::INSTALL_TRACKER_KEY());

  mobile::locale::LocaleManager::initDeviceLocaleManager(
      _language, true, [this](const std::string&, const std::string&, bool) { startScene(); });

  mobile::analytics::UsageAnalytics::startSession(Const::USAGE_ANALYTICS_KEY());
  // Effects mix with whatever else plays on the device, as the ambient mode does.
  _services.audio.open();
}

void Main::startScene() {
  if (_root) return;
  _root = std::make_shared<GameRoot>(_services);
  // After the root's own listener, which stops the start when the atlas is unusable.
  _root->addEventListener(sudoku::events::AssetsLoaderEvent::ASSETS_COMPLETED, [this](platform::scene::Event&) {
    if (_root->startFailure().empty()) _desk->setWood(sudoku::view::BaseView::gameTexture("Desk_BG"));
  });
  // Below the splash, which is drawn above the scene until the loading screen shows.
  _services.application.stage().addChildAt(_root, 0);
  _root->start();
}

}  // namespace app
