#pragma once
// The whole program started headless on a test host, for the tests of the start-up, of the
// screens and of whole games: its options, a private storage folder of its own, and the ways
// the tests reach into the running program and act on it.
//
// One run leaves process-wide state behind (the record store, the texts, the atlas and its
// pictures, the alert dialog); it is cleared here, in one place, before and after each run, so
// that a test program can start many runs one after the other.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameRoot.h"
#include "app/Program.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/native/headless/RecordingMailComposer.h"
#include "platform/scene/DisplayObject.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AndroidControllerConfig.h"
#include "sudoku/configuration/AndroidMediatorsConfig.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/ModelConfig.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/utils/AlertHelper.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/BaseView.h"
#include "support/DummyAudioEnvironment.h"
#include "support/TempFolder.h"

namespace test_support {

struct ProgramOptions {
  std::string language = "en";
  // Empty: the application directory the program finds itself (the build tree's).
  std::string appDirectory;
  int stageWidth = 640;
  int stageHeight = 960;
  // Set: the program runs in a window of this shape, where the portrait stage takes its place as
  // on the desktop (stageWidth and stageHeight are not used then).
  std::optional<platform::testing::TestHost::Window> window;
  // Empty: a fresh folder of the harness's own, removed with it. A folder given is used as it
  // is, so that a second run reads what an earlier one stored there.
  std::filesystem::path dataDir;
  // No folder named at all: the program takes the one the system gives this user, as a run
  // without --data-dir does (the test sets HOME and XDG_DATA_HOME). dataDir is not used then.
  bool systemDataFolder = false;
  std::optional<std::uint64_t> seed;
  // Collects every log line from before the program is made until it is gone, at debug level.
  bool captureLog = false;
  // The maker's server, as --server gives it; empty: none.
  std::string server;
  // The device class to emulate, as --device gives it; empty: the desktop.
  std::string device;
  // The date and time the program sees (seconds since the epoch); null: the system's. It must
  // outlive the harness.
  const platform::Clock* calendar = nullptr;
  // On: the rules and feedback pages load in the real web engine (under the virtual display).
  // Off, as most tests need: the web views only record what they are asked.
  bool webEngine = false;
  // The look forced for the run, as --look gives it; none: the player's remembered choice, else
  // light.
  std::optional<platform::Look> look;
};

// One event the bus carried, with the screen and the animation of a navigation event and the
// sound of a sound event.
struct SentEvent {
  std::string type;
  const sudoku::view::BaseView* view = nullptr;
  bool withAnimation = false;
  std::string sound;
};

class ProgramHarness {
 public:
  static constexpr double FRAME = 1.0 / 60;

  // Makes the program; it starts with start().
  explicit ProgramHarness(const ProgramOptions& options = {})
      : host(options.window ? platform::testing::TestHost(*options.window)
                            : platform::testing::TestHost(options.stageWidth, options.stageHeight)),
        _ownData(options.dataDir.empty() && !options.systemDataFolder ? std::make_unique<TempFolder>("data")
                                                                      : nullptr) {
    if (options.captureLog) _log.emplace();
    resetProcessState();
    if (!options.systemDataFolder) _commandLine.dataDir = (_ownData ? _ownData->path() : options.dataDir).string();
    _commandLine.language = options.language;
    _commandLine.headless = true;
    _commandLine.seed = options.seed;
    _commandLine.server = options.server;
    _commandLine.device = options.device;
    _commandLine.look = options.look;
    app::ProgramHooks hooks;
    hooks.alerts = &host.alerts();
    hooks.applicationDirectory = options.appDirectory;
    hooks.calendar = options.calendar;
    hooks.webEngine = options.webEngine;
    program = std::make_unique<app::Program>(host.app(), _commandLine, hooks);
  }
  ~ProgramHarness() {
    // Before the folder, the log and the host go.
    program.reset();
    resetProcessState();
  }
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  // The splash now; the loading follows on the host's later turns.
  void start() { program->start(); }

  // Whether `name` is the screen in front, with no page turn running.
  bool shows(const std::string& name) {
    if (!root() || !root()->controllers()) return false;
    const auto& nav = *root()->controllers()->navigation;
    const auto screen = nav.screen(name);
    return screen && nav.currentView() == screen && (!nav.pageflip() || nav.pageflip()->completed());
  }
  // Runs the host frame by frame until shows(name), for `seconds` at most; false if it never does.
  bool runUntilShown(const std::string& name, double seconds = 10) {
    for (double t = 0; t < seconds && !shows(name); t += FRAME) host.advance(FRAME);
    return shows(name);
  }

  // The parts of the running program; the components are there once ready() holds.
  bool ready() { return root() && root()->context(); }
  app::GameRoot* root() { return program->main().root().get(); }
  platform::scene::EventDispatcher& bus() { return root()->context()->dispatcher(); }
  const sudoku::configuration::AndroidControllerConfig& controllers() { return *root()->controllers(); }
  const sudoku::configuration::AndroidMediatorsConfig& mediators() { return *root()->mediators(); }
  sudoku::controller::ScreenNavigationController& navigation() { return *controllers().navigation; }
  sudoku::model::GameStatus& status() { return *root()->models()->gameStatus; }
  sudoku::model::GameConfig& config() { return *root()->models()->gameConfig; }
  // Headless, the program opens links only in this record.
  platform::native::RecordingLinkOpener& links() {
    return dynamic_cast<platform::native::RecordingLinkOpener&>(*program->runtime().links);
  }
  platform::native::RecordingMailComposer& mail() {
    return dynamic_cast<platform::native::RecordingMailComposer&>(program->native().mail());
  }
  platform::native::Clipboard& clipboard() { return *program->runtime().clipboard; }
  const app::CommandLine& options() const { return _commandLine; }
  // Only with ProgramOptions::captureLog.
  const platform::testing::LogCapture& log() const {
    if (!_log) throw std::logic_error("the harness was made without a log capture");
    return *_log;
  }

  // Sends an event of that type on the bus, as another component would.
  template <class EventClass>
  void dispatch(const std::string& type) {
    EventClass event(type);
    bus().dispatchEvent(event);
  }
  // A navigation request as a mediator sends it.
  void navigate(const char* type, sudoku::view::BaseView* view = nullptr, bool forceRemove = true,
                bool withAnimation = true) {
    sudoku::events::ScreenNavigationEvent event(type);
    event.view = view;
    event.forceRemove = forceRemove;
    event.withAnimation = withAnimation;
    bus().dispatchEvent(event);
  }
  // Hands every event of these types on the bus to `listener`, for as long as the program runs.
  void listen(std::initializer_list<const char*> types, const platform::scene::Listener& listener) {
    for (const char* type : types) bus().addEventListener(type, listener);
  }
  // Keeps in `sent` every event of these types the bus carries from now on, or those `keep` accepts.
  void record(std::initializer_list<const char*> types, std::function<bool(const SentEvent&)> keep = {}) {
    listen(types, [this, keep](platform::scene::Event& e) {
      SentEvent event;
      event.type = e.type();
      if (const auto* navigation = dynamic_cast<const sudoku::events::ScreenNavigationEvent*>(&e)) {
        event.view = navigation->view;
        event.withAnimation = navigation->withAnimation;
      } else if (const auto* sound = dynamic_cast<const sudoku::events::SoundEvent*>(&e)) {
        event.sound = sound->sound;
      }
      if (!keep || keep(event)) sent.push_back(std::move(event));
    });
  }
  // The types of the events kept since the last call, in order.
  std::vector<std::string> sentTypes() {
    std::vector<std::string> types;
    for (const SentEvent& s : sent) types.push_back(s.type);
    sent.clear();
    return types;
  }

  // The middle of `object` where it lies on the stage now, in design coordinates.
  platform::Point centreOf(const platform::scene::DisplayObject& object) {
    const platform::Rect bounds = object.getBounds(&host.stage());
    const double scale = host.designScale();
    return {(bounds.x + bounds.width / 2) / scale, (bounds.y + bounds.height / 2) / scale};
  }
  // A real touch in the middle of `object`.
  void tap(const platform::scene::DisplayObject& object) {
    const platform::Point centre = centreOf(object);
    host.tap(centre.x, centre.y);
  }

  // Saves the frame shown now as `name`.png in the test output folder, for a person to look at.
  void saveScreen(const std::string& name) {
    const auto path = std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / (name + ".png");
    // A name may reach into a folder that no test running before this one has made.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(host.saveFrame(path.string())) << path;
  }

  platform::testing::TestHost host;
  std::unique_ptr<app::Program> program;
  // What record() keeps; it outlives the program, whose bus fills it.
  std::vector<SentEvent> sent;

 private:
  // The process-wide state of a run: the record store, the texts, the atlas's pictures and
  // loader, and the alert dialog the alerts go to.
  static void resetProcessState() {
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    mobile::locale::LocaleManager::reset();
    sudoku::view::BaseView::tex().clear();
    sudoku::configuration::AssetsLoader::reset();
    sudoku::utils::AlertHelper::init(nullptr);
  }

  std::optional<platform::testing::LogCapture> _log;
  std::unique_ptr<TempFolder> _ownData;
  app::CommandLine _commandLine;
};

}  // namespace test_support
