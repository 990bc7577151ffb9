#include "app/Program.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/AssetLocation.h"
#include "extensions/ads/TestAdNetwork.h"
#include "extensions/analytics/AnalyticsExtension.h"
#include "extensions/analytics/ReportSender.h"
#include "extensions/analytics/UsageAnalyticsExtension.h"
#include "extensions/apptracker/AppTrackerExtension.h"
#include "extensions/gameservice/GameServiceExtension.h"
#include "extensions/osversion/OsVersionExtension.h"
#include "extensions/review/RateBoxExtension.h"
#include "extensions/share/ShareExtension.h"
#include "extensions/social/SocialSdkExtension.h"
#include "mobile/ads/ane/SmartAds.h"
#include "mobile/gamelist/GameList.h"
#include "mobile/gameservice/GameServices.h"
#include "mobile/share/InviteFriendsController.h"
#include "mobile/share/ShareMessage.h"
#include "mobile/social/SocialSdk.h"
#include "platform/core/Log.h"
#include "platform/io/SystemFolders.h"
#include "platform/native/ExtensionRegistry.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/mediator/LobbyMediator.h"

namespace app {

namespace log = platform::log;

namespace {

constexpr const char* kOrganization = "Oakrim";
constexpr const char* kApplication = "SudokuTolvinar";

// The leaderboards of the application descriptor, named by mode and level.
std::vector<extensions::GameServiceLeaderboard> gameLeaderboards() {
  using sudoku::configuration::Const;
  static const char* const levels[] = {"", "Very Easy", "Easy", "Medium", "Hard"};
  std::vector<extensions::GameServiceLeaderboard> boards;
  for (const auto& [mode, table] : {std::pair{"Classic", Const::RANK3x3()}, std::pair{"Advanced", Const::RANK4x4()}}) {
    for (const auto& [level, id] : table) boards.push_back({id, std::string(mode) + " - " + levels[level]});
  }
  return boards;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string Program::defaultDataDirectory() { return platform::io::userDataDirectory(kOrganization, kApplication); }

std::string Program::intendedDataDirectory() {
  namespace fs = std::filesystem;
  // The system's own rule: $XDG_DATA_HOME, else ~/.local/share. With no home named at all the
  // account has none, which is what /nonexistent stands for.
  fs::path base = environment("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = environment("HOME");
    base = fs::path(home.empty() ? "/nonexistent" : home) / ".local" / "share";
  }
  return (base / kOrganization / kApplication).string() + "/";
}

Program::Program(platform::app::Application& application, const CommandLine& options, ProgramHooks hooks)
    : _options(options) {
  const std::string& applicationDirectory = hooks.applicationDirectory;
  _runtime.application = &application;
  _runtime.appDirectory = std::make_unique<platform::io::AppDirectory>(
      applicationDirectory.empty() ? findAssetDirectory() : applicationDirectory);
  std::string data = options.dataDir.empty() ? defaultDataDirectory() : options.dataDir;
  const bool noDataFolder = data.empty();
  if (noDataFolder) data = intendedDataDirectory();
  _runtime.storage = std::make_unique<platform::io::PrivateStorage>(data);
  if (noDataFolder) {
    // Never a folder of our own choosing, such as one in the current directory: the player
    // would not find the record there again. The run reads what is there and saves nothing,
    // and the record store tells the player at its first save.
    const std::string reason = "the system gives no usable data folder (it would be " + data + ")";
    log::error("Program", reason + "; nothing is saved in this run");
    _runtime.storage->refuseWrites(reason);
  } else {
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    // Each instance saves its whole record from memory: a second one on the folder would undo
    // the first one's saves, so it saves nothing at all.
    std::string lockError;
    switch (_runtime.storage->lockForThisInstance(lockError)) {
      case platform::io::PrivateStorage::Lock::Taken: break;
      case platform::io::PrivateStorage::Lock::HeldElsewhere:
      case platform::io::PrivateStorage::Lock::Unusable: log::warn("Program", lockError); break;
      case platform::io::PrivateStorage::Lock::Failed:
        log::warn("Program", lockError + "; a second instance on " + data + " would not be noticed");
        break;
    }
  }
  if (hooks.look) {
    _look = hooks.look;
  } else {
    _ownLook = std::make_unique<LookController>(_runtime.appDirectory->root(), options.look,
                                                noDataFolder ? std::nullopt : readPlayerLook(data), std::nullopt);
    _look = _ownLook.get();
  }
  _look->rememberIn(_runtime.storage.get());
  _runtime.random = std::make_unique<platform::Xoshiro256Source>(options.seed ? *options.seed : platform::systemSeed());
  _runtime.text = std::make_unique<platform::text::TextRenderer>();
  _runtime.audio = std::make_unique<platform::audio::AudioDevice>();
  _runtime.http = std::make_unique<platform::net::HttpClient>();
  _runtime.server = options.server;

  auto& stage = application.stage();
  if (options.device.empty() || !platform::native::DeviceFacts::emulate(options.device, _runtime.device)) {
    if (!options.device.empty()) log::warn("Program", "unknown device '" + options.device + "'; using the desktop");
    _runtime.device = platform::native::DeviceFacts::detectDesktop(stage.stageWidth(), stage.stageHeight());
  }

  _native = platform::native::makeNativeServices(
      {application.headless(), application.window(), hooks.alerts, hooks.webEngine});
  _runtime.alerts = &_native->alerts();
  _runtime.links = &_native->links();
  _runtime.clipboard = &_native->clipboard();
  _runtime.webViews = &_native->webViews();
  _runtime.calendar = hooks.calendar ? hooks.calendar : &_epochClock;
  // A screenshot shows the pages over the scene, as the player sees them.
  auto* webViews = _runtime.webViews;
  application.setFrameOverlay([webViews](platform::Image& frame) { webViews->composeOnto(frame); });
  auto* app = &application;
  auto placeWebViews = [webViews, app] { webViews->setStageOrigin({app->stageArea().x, app->stageArea().y}); };
  placeWebViews();
  _layoutListener = application.addEventListener(platform::app::WINDOW_LAYOUT,
                                                 [placeWebViews](platform::scene::Event&) { placeWebViews(); });

  auto* runtime = &_runtime;
  auto* native = _native.get();
  application.addPollable([runtime, native] {
    native->poll();
    platform::native::ExtensionRegistry::poll();
    runtime->audio->poll();
    runtime->http->poll();
    return runtime->http->busy() ? 0.01 : 0.1;
  });
  // The alert is modal: while it is open the screens get no touch and no key.
  application.setModalDialogOpen([runtime] { return runtime->alerts && runtime->alerts->isShowing(); });
  _services = std::make_unique<platform::app::Services>(platform::app::Services{
      application, application.juggler(), *_runtime.audio, *_runtime.storage, *_runtime.appDirectory, *_runtime.http,
      *_runtime.links, *_runtime.alerts, *_runtime.webViews, *_runtime.text, *_runtime.random, *_runtime.calendar,
      _runtime.device, _runtime.server, *_look});
  _facades = std::make_unique<StaticFacades>(*_services);
  registerExtensions();
  _main = std::make_unique<Main>(*_services);
}

void Program::registerExtensions() {
  extensions::registerOsVersionExtension(_runtime.device);
  // One queue for the three services' reports; it sends nothing without a server.
  if (!_reports) _reports = std::make_shared<extensions::ReportSender>(_services->http, _services->server);
  extensions::registerAnalyticsExtension(_reports);
  extensions::registerUsageAnalyticsExtension(_reports);
  extensions::registerAppTrackerExtension(_reports);
  extensions::RateBoxDependencies rateBox{*_runtime.storage, *_runtime.calendar, *_runtime.alerts, *_runtime.links,
                                          sudoku::configuration::Const::VERSION()};
  // The store page follows the package of the application descriptor, as the settings' link does.
  const std::string package = sudoku::configuration::Const::STORE_PACKAGE();
  if (!package.empty()) rateBox.storeLink = extensions::RateBoxDependencies::STORE_PAGE_PREFIX + package;
  extensions::registerRateBoxExtension(rateBox);
  extensions::registerGameServiceExtension(
      {*_runtime.storage, *_runtime.alerts, extensions::systemUserName(), gameLeaderboards()});
  extensions::registerShareExtension({*_runtime.clipboard, _native->mail(), *_runtime.links});
  extensions::registerSocialSdkExtension(
      {*_runtime.links, mobile::share::InviteFriendsController::inviteLinkOn(
                            _runtime.server, sudoku::mediator::LobbyMediator::INVITE_ALIAS)});
  extensions::registerTestAdNetwork({*_runtime.application, *_runtime.http, *_runtime.links, *_runtime.alerts,
                                     _runtime.device, _runtime.server, sudoku::configuration::Const::APPLICATION,
                                     _runtime.text.get()});
  mobile::ads::ane::SmartAds::setEnvironment({_runtime.application, _runtime.device.cpuArchitecture,
                                              _runtime.device.manufacturer, _runtime.device.isDebugBuild,
                                              extensions::TestAdNetwork::VERSION});
}

Program::~Program() {
  // The game's ads go first, then the facade and its native side, while the application, the
  // HTTP client and the link opener they draw and load with still exist.
  _main.reset();
  mobile::ads::ane::SmartAds::releaseInstance();
  // Their native sides use this run's storage, alerts, links and mail: the next run opens its own.
  mobile::gameservice::GameServices::dispose();
  mobile::gamelist::GameList::dispose();
  mobile::share::ShareMessage::releaseInstance();
  mobile::social::SocialSdk::dispose();
  // The application may outlive us; the test reads our runtime.
  _runtime.application->setModalDialogOpen(nullptr);
  _runtime.application->setFrameOverlay(nullptr);
  _runtime.application->removeEventListener(platform::app::WINDOW_LAYOUT, _layoutListener);
  // The facades' extension contexts may keep the sender beyond the HTTP client.
  if (_reports) _reports->detach();
  platform::native::ExtensionRegistry::clear();
  // The storage goes with us; a look chosen later is not remembered.
  _look->rememberIn(nullptr);
}

}  // namespace app
