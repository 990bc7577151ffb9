// The real program (app::Program) in a real window, brought into a 16 x 16 game of level 2 as a
// player would have it, then "private bytes N" printed: the memory side of the start-up budget.
// Its wall clock is moved by hand, frame by frame, so the game gets there without waiting.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "PrivateMemory.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/view/GameView.h"
#include "support/AdvancedGame.h"

namespace {

void play(platform::app::Application& application, platform::ManualClock& clock, double seconds) {
  constexpr double frame = 1.0 / 60.0;
  for (double t = 0; t < seconds; t += frame) {
    clock.advance(frame);
    platform::mainQueue().waitForWork(30);
    application.step(frame, true);
  }
}

}  // namespace

int main() {
  platform::log::setLevel(platform::log::Level::Error);
  std::string folder = (std::filesystem::temp_directory_path() / "sudoku-bench-window-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  int status = 0;
  {
    platform::ManualClock clock;
    platform::app::AppConfig config;
    config.title = "Sudoku Tolvinar";
    platform::app::Application application(config, &clock);
    std::string error;
    if (!application.init(error)) {
      std::fprintf(stderr, "game window: %s\n", error.c_str());
      return 1;
    }
    app::CommandLine options;
    options.dataDir = folder;
    options.language = "en";
    options.seed = 7;
    app::ProgramHooks hooks;
    hooks.applicationDirectory = SUDOKU_ASSET_DIR;
    app::Program program(application, options, hooks);
    program.start();
    play(application, clock, 3);
    bench::askForAdvancedGame(program);
    play(application, clock, 4);
    if (!program.main().root()->mediators()->game->controlsActive()) {
      std::fprintf(stderr, "game window: the 16 x 16 game did not start\n");
      status = 1;
    }
    std::printf("private bytes %llu\n", static_cast<unsigned long long>(bench::privateMemoryBytes()));
    std::fflush(stdout);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return status;
}
