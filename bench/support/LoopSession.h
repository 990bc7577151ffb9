#pragma once
// The whole program headless on the real loop (Application::run), idle in the lobby or in a
// running 16 x 16 game, for the benchmarks of what the loop costs a core while the player only
// looks. The set-up runs on a manual wall clock, frame by frame; the measured run follows real
// time from where the set-up left the clock.

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Program.h"
#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "platform/native/headless/ScriptedAlertDialog.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "support/AdvancedGame.h"

namespace bench {

// Stands still until told to follow real time, and from then on goes on from where it stood.
class SetUpThenRealClock final : public platform::Clock {
 public:
  double now() const override { return _real ? _base + (_steady.now() - _realStart) : _manual.now(); }
  void advance(double seconds) { _manual.advance(seconds); }
  void followRealTime() {
    _base = _manual.now();
    _realStart = _steady.now();
    _real = true;
  }

 private:
  platform::ManualClock _manual;
  platform::SteadyClock _steady;
  bool _real = false;
  double _base = 0, _realStart = 0;
};

// What one real run of the loop cost.
struct LoopFigures {
  double wallSeconds = 0;
  double cpuSeconds = 0;      // the whole process's, every thread (audio, libraries) included
  double loopCpuSeconds = 0;  // the loop's own thread's
  int framesDrawn = 0;
  int turns = 0;  // every turn of the loop polls the program once
  double cpuPercent() const { return wallSeconds > 0 ? 100 * cpuSeconds / wallSeconds : 0; }
  double loopCpuPercent() const { return wallSeconds > 0 ? 100 * loopCpuSeconds / wallSeconds : 0; }
  double framesPerSecond() const { return wallSeconds > 0 ? framesDrawn / wallSeconds : 0; }
  double turnsPerSecond() const { return wallSeconds > 0 ? turns / wallSeconds : 0; }
};

// The scheduler's own count (what std::clock reads): getrusage's is sampled at the timer tick,
// several milliseconds, as much as an idle loop spends in its few seconds.
inline double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
inline double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
inline double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

class LoopSession {
 public:
  static constexpr double FRAME = 1.0 / 60;
  enum class Screen { Lobby, Game16x16 };

  explicit LoopSession(Screen screen) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-loop-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _dataDir = pattern;
    platform::log::setLevel(platform::log::Level::Error);
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    app::CommandLine options;
    options.headless = true;
    options.dataDir = _dataDir.string();
    options.language = "en";
    options.seed = 7;
    platform::app::AppConfig config;
    config.headless = true;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    _app = std::make_unique<platform::app::Application>(config, &_clock);
    std::string error;
    if (!_app->init(error)) {
      platform::log::error("LoopSession", error);
      return;
    }
    app::ProgramHooks hooks;
    hooks.alerts = &_alerts;
    hooks.applicationDirectory = SUDOKU_ASSET_DIR;
    hooks.webEngine = false;
    _program = std::make_unique<app::Program>(*_app, options, hooks);
    _app->addPollable([this] {
      ++_turns;
      return 1e9;
    });
    _program->start();
    play(4);  // the splash, the loading and the page turn into the lobby
    if (screen == Screen::Game16x16) {
      askForAdvancedGame(*_program);
      play(4);  // generation, blanking, start and the appearing animation
    }
  }
  ~LoopSession() {
    _program.reset();
    _app.reset();
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }
  LoopSession(const LoopSession&) = delete;
  LoopSession& operator=(const LoopSession&) = delete;

  // Whether the screen asked for is the one in front.
  bool shows(const std::string& name) const {
    if (!_program) return false;
    auto* root = _program->main().root().get();
    if (!root || !root->controllers()) return false;
    const auto& navigation = *root->controllers()->navigation;
    return navigation.currentView() && navigation.currentView() == navigation.screen(name);
  }
  bool gameRunning() const { return _program && _program->main().root()->mediators()->game->controlsActive(); }

  // The real loop for `settle` seconds of real time unmeasured, then `seconds` measured; it ends
  // the program's run (the loop runs once).
  LoopFigures runFor(double seconds, double settle = 0) {
    LoopFigures figures;
    if (!_program) return figures;
    _clock.followRealTime();
    int framesBefore = 0;
    double wallBefore = 0, cpuBefore = 0, loopCpuBefore = 0;
    auto startMeasuring = [&] {
      framesBefore = _app->framesDrawn();
      wallBefore = _clock.now();
      cpuBefore = processCpuSeconds();
      loopCpuBefore = threadCpuSeconds();
      _turns = 0;
    };
    startMeasuring();
    if (settle > 0) _app->timers().setTimeout(settle, startMeasuring);
    _app->timers().setTimeout(settle + seconds, [&] {
      figures.cpuSeconds = processCpuSeconds() - cpuBefore;
      figures.loopCpuSeconds = threadCpuSeconds() - loopCpuBefore;
      figures.wallSeconds = _clock.now() - wallBefore;
      figures.framesDrawn = _app->framesDrawn() - framesBefore;
      figures.turns = _turns;
      _app->requestQuit();
    });
    _app->run();
    return figures;
  }

 private:
  void play(double seconds) {
    for (double t = 0; t < seconds; t += FRAME) {
      // A picture decoded on another thread arrives before the next frame, as on any machine.
      platform::mainQueue().waitForWork(30);
      _clock.advance(FRAME);
      _app->step(FRAME, t + FRAME >= seconds);
    }
  }

  std::filesystem::path _dataDir;
  SetUpThenRealClock _clock;
  platform::native::ScriptedAlertDialog _alerts;
  std::unique_ptr<platform::app::Application> _app;
  std::unique_ptr<app::Program> _program;
  int _turns = 0;
};

}  // namespace bench
