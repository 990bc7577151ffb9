/*
 * Carries the program from an empty stage to the lobby, then pauses and wakes it with the
 * application. start() picks an atlas and hands this object to the loader, whose reports come back
 * as events to the listeners set in the constructor. When the atlas proves usable, startRegistry()
 * builds and starts the component context, and showFirstScreens() then sends the navigation
 * events; otherwise the 1x atlas is tried or the program is asked to quit. The services are held
 * by reference and must outlive this object.
 */
#include "app/GameRoot.h"

#include "app/AtlasChoice.h"
#include "app/Splash.h"
#include "mobile/analytics/AnalyticsController.h"
#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/review/ReviewBoxConfig.h"
#include "mobile/review/ReviewBoxHelper.h"
#include "mobile/social/SocialSdk.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/configuration/fonts/BitmapFonts.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/AssetsLoaderEvent.h"
#include "sudoku/events/EventPackages.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/utils/AlertHelper.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/game/Block.h"

namespace app {

using namespace sudoku;
using events::AssetsLoaderEvent;
using events::ScreenNavigationEvent;
namespace log = platform::log;

namespace {
constexpr const char* kLog = "GameRoot";
constexpr double kFontDelay = 0.15;
constexpr double kLobbyDelay = 1.0;
constexpr double kResumeDelay = 0.05;
}  // namespace

GameRoot::GameRoot(const platform::app::Services& services) : _services(services) {
  addEventListener(AssetsLoaderEvent::ASSETS_STARTED, [this](platform::scene::Event&) {
    // Loading can start a second time, with the 1x atlas after a failed 2x one; the bar made first
    // is kept.
    if (_progressBar) return;
    // Prepared as the loader reports, but not shown: the splash covers the whole loading.
    auto& stage = _services.application.stage();
    _progressBar = std::make_shared<utils::ProgressBar>(175, 20, _services.appDirectory);
    _progressBar->setScale(1.4);
    _progressBar->setPosition((stage.stageWidth() - _progressBar->width()) / 2,
                              stage.stageHeight() * 0.8 - _progressBar->height());
  });
  addEventListener(AssetsLoaderEvent::ASSETS_PROGRESS, [this](platform::scene::Event& e) {
    const double ratio = static_cast<AssetsLoaderEvent&>(e).value;
    log::debug(kLog, std::to_string(ratio));
    if (_progressBar) _progressBar->setRatio(ratio);
  });
  addEventListener(AssetsLoaderEvent::ASSETS_COMPLETED, [this](platform::scene::Event&) {
    log::info(kLog, "complete");
    // loadAtlas() records the scale of each attempt, so a failure at scale 1 skips this branch and
    // ends in failStart() instead of trying again.
    if (!atlasLoaded() && _atlasScale != 1) {
      // A broken 2x atlas is as good as none: the 1x one still draws every screen. The manager
      // that reports this is replaced on a later turn, not inside its own report.
      log::warn(kLog, "the 2x atlas could not be loaded; pictures are drawn from the 1x atlas");
      // The root may be gone before the queued turn runs. A weak pointer neither keeps it alive
      // nor leaves the task with a dangling one.
      std::weak_ptr<platform::scene::DisplayObject> weak = weak_from_this();
      platform::mainQueue().post([weak] {
        if (auto self = std::static_pointer_cast<GameRoot>(weak.lock())) self->loadAtlas(chooseAtlas({}, 1));
      });
      return;
    }
    if (!atlasLoaded()) {
      failStart("the texture atlas " + std::string(kAtlasName) + " could not be loaded from " +
                _services.appDirectory.root().string());
      return;
    }
    // The order matters: showFirstScreens() dispatches navigation events on this root, and the
    // context with the controllers has to be running on it by then.
    _services.juggler.delayCall(kFontDelay, [this] {
      startRegistry();
      showFirstScreens();
    });
  });
}

GameRoot::~GameRoot() {
  // These listeners and the resume timer belong to the application and capture this, so they have
  // to go before the object does. The ids are still 0 if loading never got as far as
  // startRegistry().
  _services.application.removeEventListener(platform::app::ACTIVATE, _activateId);
  _services.application.removeEventListener(platform::app::DEACTIVATE, _deactivateId);
  _services.application.timers().clear(_resumeTimer);
}

// Every picture of every screen is a region of the atlas: without it nothing can be drawn.
bool GameRoot::atlasLoaded() const {
  const auto* manager = configuration::AssetsLoader::assetManager();
  const auto* atlas = manager ? manager->getTextureAtlas(kAtlasName) : nullptr;
  // No manager, no atlas under that name and an atlas without a single region all count as not
  // loaded.
  return atlas && !atlas->names().empty();
}

// Going on would only show a black screen and a log line for each missing picture; the player
// gets a clear reason and the program ends.
void GameRoot::failStart(const std::string& reason) {
  // Kept so that the caller can read the reason through startFailure() once the program has been
  // asked to quit.
  _startFailure = reason;
  log::error(kLog, reason + "; the game cannot start");
  _services.application.requestQuit();
}

void GameRoot::start() {
  mobile::analytics::AnalyticsController::init(configuration::Const::ANALYTICS_CODE(), configuration::Const::GAME_NAME,
                                               configuration::Const::VERSION());
  // By the scale the screens are drawn at, not the texts' whole steps: a stage a little wider
  // than the design gains nothing from the 2x atlas that is worth its four times the memory.
  const double drawnScale = _services.application.stage().stageWidth() / view::BaseView::currentStageWidth;
  loadAtlas(chooseAtlas(_services.appDirectory.root(), drawnScale));
}

void GameRoot::loadAtlas(const AtlasChoice& atlas) {
  // Set before loading begins, because the completion listener reads it to decide whether a
  // smaller atlas is left to try.
  _atlasScale = atlas.scale;
  log::info(kLog, "loading the " + std::to_string(static_cast<int>(atlas.scale)) + "x atlas");
  // The loader gets this object as the target of its reports, so it has to be created before
  // loadAssets() is called.
  configuration::AssetsLoader::create(this, atlas.scale, false);
  configuration::AssetsLoader::loadAssets(atlas.files);
}

void GameRoot::startRegistry() {
  configuration::fonts::BitmapFonts::loadBitmapFonts();
  _context = std::make_unique<platform::context::Context>(
      *this, events::eventCatalog(), [](const platform::scene::DisplayObject& object) {
        // Marks the display objects that count as views for the context: anything derived from
        // BaseView.
        return dynamic_cast<const view::BaseView*>(&object) != nullptr;
      });
  _controllers = std::make_unique<configuration::AndroidControllerConfig>(_services);
  _mediators = std::make_unique<configuration::AndroidMediatorsConfig>(_services);
  _models = std::make_unique<configuration::ModelConfig>();
  _viewManager = std::make_shared<configuration::ViewManager>(*this);
  // Controllers, mediators, models and the view manager are all registered before start(), so the
  // context starts with the complete set.
  _controllers->registerInto(*_context);
  _mediators->registerInto(*_context);
  _models->registerInto(*_context);
  _context->add(_viewManager);
  _context->start();

  // Connected only now, so an activation or deactivation during loading runs neither suspend() nor
  // resume().
  _deactivateId =
      _services.application.addEventListener(platform::app::DEACTIVATE, [this](platform::scene::Event&) { suspend(); });
  _activateId =
      _services.application.addEventListener(platform::app::ACTIVATE, [this](platform::scene::Event&) { resume(); });

  if (mobile::social::SocialSdk::isSupported()) {
    mobile::social::SocialSdk::create();
    mobile::social::SocialSdk::initFacebook(configuration::Const::FB_ID());
    mobile::social::SocialSdk::publishInstall();
  }
  startRatePrompt();
}

void GameRoot::startRatePrompt() {
  using mobile::locale::LocaleManager;
  // As configured, the prompt asks for two launches and a cool-down of one day, with no minimum of
  // days or events.
  mobile::review::ReviewBoxConfig config;
  config.setCoolDownInDaysToShowBox(1);
  config.setMinDaysToShowBox(0);
  config.setMinEventsCountToShowBox(0);
  config.setMinLaunchAppToShowBox(2);
  if (mobile::util::DeviceInfo::isIOS()) config.setIosAppId(configuration::Const::APPID());
  config.setTitle(LocaleManager::getString("game.ratebox.title", {configuration::Const::DISPLAY_NAME}));
  config.setMessage(LocaleManager::getString("game.ratebox.subtitle", {configuration::Const::DISPLAY_NAME}));
  config.setRateNowLabel(LocaleManager::getString("game.ratebox.ratenow"));
  config.setDeclineLabel(LocaleManager::getString("game.ratebox.asklater"));
  config.setNeverAgainLabel(LocaleManager::getString("game.ratebox.neveragain"));
  mobile::review::ReviewBoxHelper::init(config, nullptr);
  // Comes after init() so that the launch is reported to a helper that already has its
  // configuration.
  mobile::review::ReviewBoxHelper::onLaunch();
}

void GameRoot::showFirstScreens() {
  if (Splash::splashImage) {
    Splash::splashImage->removeFromParent();
    // The static pointer is an owner too; taking the picture off the stage alone would keep it in
    // memory.
    Splash::splashImage.reset();
  }
  ScreenNavigationEvent loading(ScreenNavigationEvent::NAVIGATE_TO_LOADING_SCREENS);
  dispatchEvent(loading);
  // The loading screen is requested at once and the lobby after kLobbyDelay, which gives the
  // loading screen its time on display.
  _services.juggler.delayCall(kLobbyDelay, [this] {
    ScreenNavigationEvent lobby(ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS);
    dispatchEvent(lobby);
  });
}

void GameRoot::suspend() {
  log::info(kLog, "SUSPEND");
  auto& app = _services.application;
  // A resume may still be waiting. If the application is activated and then deactivated before
  // kResumeDelay has passed, the old timer would start the engine again and show the scene while
  // suspended.
  app.timers().clear(_resumeTimer);
  app.setKeepAwake(false);
  setVisible(false);
  app.stage().setTouchable(false);
  app.stopEngine();
}

void GameRoot::resume() {
  log::info(kLog, "RESUME");
  auto& app = _services.application;
  app.setKeepAwake(true);
  // Drops a wait already running, so two activations in a row lead to a single restart, counted
  // from the later one.
  app.timers().clear(_resumeTimer);
  // This runs on the application's timers, which have to go on while the engine is stopped, since
  // the callback is what starts it again. Visibility and touch, both taken away by suspend(), come
  // back only after that.
  _resumeTimer = app.timers().setTimeout(kResumeDelay, [this] {
    auto& a = _services.application;
    a.startEngine();
    setVisible(true);
    a.stage().setTouchable(true);
  });
}

}  // namespace app
