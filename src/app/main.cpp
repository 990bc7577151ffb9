// The desktop entry: options, the window (or a headless surface), the game, the loop.

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include "app/AssetLocation.h"
#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/LookChoice.h"
#include "app/Program.h"
#include "app/Splash.h"
#include "platform/app/Application.h"
#include "platform/app/WindowSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/native/desktop/DesktopLook.h"
#include "platform/native/desktop/DisplayScale.h"
#include "platform/native/headless/ScriptedAlertDialog.h"

int main(int argc, char** argv) {
  namespace log = platform::log;
  app::CommandLine options;
  std::string error;
  if (!app::CommandLine::parse({argv + 1, argv + argc}, options, error)) {
    std::cerr << "sudoku: " << error << "\n" << app::CommandLine::usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::CommandLine::usage();
    return 0;
  }
  log::Level level;
  if (!log::parseLevel(options.logLevel, level)) {
    std::cerr << "sudoku: unknown log level '" << options.logLevel << "'\n";
    return 2;
  }
  log::setLevel(level);
  if (!options.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    if (ec) {
      std::cerr << "sudoku: cannot create the screenshot folder '" << options.screenshotDir << "': " << ec.message()
                << "\n";
      return 2;
    }
  }
  // Declared before the application and the program, so the demo's folder goes only after both
  // have let go of their files.
  app::DemoDataFolder demoData;
  demoData.assign(options);

  // The splash is all the first frame shows: its picture is decoded while the window opens.
  const std::string applicationDirectory = app::findAssetDirectory();
  // The look comes first, for the splash is drawn in it. The desktop is asked only when neither
  // the run nor the player chose one, and never headless: a headless run draws the same frames
  // on any desktop.
  const std::string dataDirectory = options.dataDir.empty() ? app::Program::defaultDataDirectory() : options.dataDir;
  const auto playerLook = dataDirectory.empty() ? std::nullopt : app::readPlayerLook(dataDirectory);
  std::unique_ptr<platform::native::DesktopLook> desktopLook;
  if (!options.headless && !options.look && !playerLook)
    desktopLook = std::make_unique<platform::native::DesktopLook>();
  app::LookController look(applicationDirectory, options.look, playerLook,
                           desktopLook ? desktopLook->preference() : std::nullopt);
  app::Splash::readAhead(applicationDirectory);

  // Headless runs never touch the sound card, nor the display server: without a display SDL's
  // D-Bus start does not fork to launch a session bus for it either (a fork while the splash is
  // decoded on another thread, which under the sanitizers could leave the child stuck).
  if (options.headless) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  platform::app::AppConfig config;
  config.title = "Sudoku Tolvinar";
  config.windowWidth = options.windowWidth;
  config.windowHeight = options.windowHeight;
  config.headless = options.headless;
  // The window opens as the player left it; a headless run neither reads nor writes it.
  std::optional<platform::app::WindowSettings> windowSettings;
  if (!options.headless) {
    windowSettings.emplace(platform::app::WindowSettings::defaultFile("sudoku-tolvinar"));
    if (auto placement = windowSettings->read()) {
      platform::app::WindowSettings::applyTo(*placement, config, options.windowGiven);
    }
    config.windowScale = platform::native::desktopDisplayScale();
  }
  // A headless demo's wall clock follows the frames it plays: its game clock and timers, and so
  // its screenshots, do not depend on the machine's speed. A window keeps real time, for the
  // pages the web engine draws beside the frames.
  platform::ManualClock demoClock;
  platform::ManualClock* demoWallClock = options.demo && options.headless ? &demoClock : nullptr;
  platform::app::Application application(config, demoWallClock);
  if (!application.init(error)) {
    log::error("Main", error);
    return 1;
  }
  // For the start-up benchmark: when the first frame is on screen, by the monotonic clock every
  // process shares; the program goes no further.
  const char* firstFrame = SDL_getenv("SUDOKU_FIRST_FRAME");
  const bool reportFirstFrame = firstFrame && std::string(firstFrame) == "1";
  if (reportFirstFrame) {
    application.setFirstFrameListener([] {
      const auto now = std::chrono::steady_clock::now().time_since_epoch();
      std::cout << "first frame presented at " << std::fixed << std::chrono::duration<double>(now).count() << std::endl;
    });
  }
  // The demo answers its alerts itself, in a window too.
  platform::native::ScriptedAlertDialog demoAlerts;
  if (desktopLook) {
    desktopLook->onChange([&look](std::optional<platform::Look> desktop) { look.desktopChanged(desktop); });
    auto* desktop = desktopLook.get();
    application.addPollable([desktop] {
      desktop->poll();
      return 0.25;
    });
  }
  app::ProgramHooks hooks;
  hooks.applicationDirectory = applicationDirectory;
  hooks.look = &look;
  if (options.demo) hooks.alerts = &demoAlerts;
  app::Program program(application, options, hooks);
  program.start();
  int status = 0;
  if (reportFirstFrame) {
    while (application.framesDrawn() == 0 && !application.quitRequested()) application.step(1.0 / 60.0);
  } else if (options.demo) {
    status = app::runDemo(application, program, options.screenshotDir, demoAlerts, demoWallClock);
  } else {
    application.run();
  }
  if (windowSettings && application.window()) {
    std::string saveError;
    if (!windowSettings->write(application.windowPlacement(), saveError)) {
      log::warn("Main", "the window's size is not remembered: " + saveError);
    }
  }
  // A start that stopped ends the program with its reason, not with a window that stays black.
  if (const std::string failure = program.main().startFailure(); !failure.empty()) {
    std::cerr << "sudoku: cannot start: " << failure << "\n";
    return 1;
  }
  return status;
}
