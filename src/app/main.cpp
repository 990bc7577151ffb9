// The desktop entry: options, the window (or a headless surface), the game, the loop.

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Demo.h"
#include "app/Program.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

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
  if (!options.screenshotDir.empty()) std::filesystem::create_directories(options.screenshotDir);
  // The demo plays on a record of its own, never on the player's.
  if (options.demo && options.dataDir.empty()) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto folder = std::filesystem::temp_directory_path() / ("sudoku-demo-" + std::to_string(stamp));
    std::filesystem::remove_all(folder);
    options.dataDir = folder.string();
  }

  // Headless runs never touch the sound card.
  if (options.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::app::AppConfig config;
  config.title = "Sudoku Tolvinar";
  config.windowWidth = options.windowWidth;
  config.windowHeight = options.windowHeight;
  config.headless = options.headless;
  platform::app::Application application(config);
  if (!application.init(error)) {
    log::error("Main", error);
    return 1;
  }
  app::Program program(application, options);
  program.start();
  if (options.demo) return app::runDemo(application, program, options.screenshotDir);
  application.run();
  return 0;
}
