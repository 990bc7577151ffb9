// The game screen of the whole program on the software renderer: one frame of a 16 x 16 game,
// a touch on a cell up to the frame that shows its highlight, and the idle loop while only the
// clock ticks (frames drawn and clock redraws per second of wall time).

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Program.h"
#include "platform/core/Log.h"
#include "platform/scene/DisplayObject.h"
#include "platform/testing/TestHost.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/GameMediator.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/GameView.h"

namespace {

using sudoku::events::GameEvent;
using sudoku::events::ScreenNavigationEvent;
using sudoku::view::GameView;

constexpr double kFrame = 1.0 / 60;

// The program on a headless host, with a 16 x 16 game of level 2 ready to play.
class Session {
 public:
  Session() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _dataDir = pattern;
    platform::log::setLevel(platform::log::Level::Error);
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    app::CommandLine options;
    options.headless = true;
    options.dataDir = _dataDir.string();
    options.language = "en";
    options.seed = 7;
    app::ProgramHooks hooks;
    hooks.alerts = &host.alerts();
    hooks.applicationDirectory = SUDOKU_ASSET_DIR;
    hooks.webEngine = false;
    _program = std::make_unique<app::Program>(host.app(), options, hooks);
    _program->start();
    host.advance(3);
    auto& status = *_program->main().root()->models()->gameStatus;
    status.currentGameMode = 4;
    status.currentGameLevel = 2;
    send(GameEvent::UPDATE_GAME_MODE);
    ScreenNavigationEvent toGame(ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS);
    bus().dispatchEvent(toGame);
    send(GameEvent::NEW_GAME);
    host.advance(4);
    // Let the number preselected by the new game go, so a touch on a cell selects it.
    auto& mediator = *_program->main().root()->mediators()->game;
    mediator.setSelectedNumberButton(nullptr);
  }
  ~Session() {
    _program.reset();
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }

  GameView& view() {
    return static_cast<GameView&>(*_program->main().root()->controllers()->navigation->screen("game"));
  }
  sudoku::mediator::GameMediator& mediator() { return *_program->main().root()->mediators()->game; }
  bool ready() { return mediator().controlsActive(); }

  // The stage position of the centre of the first blank cell.
  platform::Point blankCellCentre() {
    for (const auto& column : view().blocks()) {
      for (const auto& cell : column) {
        if (cell->parent() && !cell->isFixed && cell->putNumber == 0) {
          return cell->localToGlobal({cell->base()->width() / 2, cell->base()->height() / 2});
        }
      }
    }
    return {};
  }

  platform::testing::TestHost host;

 private:
  platform::scene::EventDispatcher& bus() { return _program->main().root()->context()->dispatcher(); }
  void send(const char* type) {
    GameEvent event(type);
    bus().dispatchEvent(event);
  }
  std::filesystem::path _dataDir;
  std::unique_ptr<app::Program> _program;
};

void BM_FrameOf16x16GameScreen(benchmark::State& state) {
  Session session;
  if (!session.ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& app = session.host.app();
  for (auto _ : state) app.renderNow();
}
BENCHMARK(BM_FrameOf16x16GameScreen)->Unit(benchmark::kMillisecond);

void BM_TouchOnACellToTheFrameShowingItsHighlight(benchmark::State& state) {
  Session session;
  if (!session.ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& app = session.host.app();
  const platform::Point p = session.blankCellCentre();
  // Each touch selects the cell or, the next time, deselects it: both redraw the row and column.
  for (auto _ : state) {
    app.stage().touchBegan(0, p.x, p.y);
    app.stage().touchEnded(0, p.x, p.y);
    app.step(0);
  }
  if (!session.mediator().selectedBlock() && state.iterations() % 2 == 1) state.SkipWithError("nothing selected");
}
BENCHMARK(BM_TouchOnACellToTheFrameShowingItsHighlight)->Unit(benchmark::kMillisecond);

void BM_IdleGameWithTheTickingClock(benchmark::State& state) {
  Session session;
  if (!session.ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& host = session.host;
  auto& app = host.app();
  constexpr int kSeconds = 10;
  double frames = 0, clockRedraws = 0, seconds = 0;
  for (auto _ : state) {
    const int framesBefore = app.framesDrawn();
    auto clockPicture = session.view().clock()->image() ? session.view().clock()->image()->texture() : nullptr;
    // The real loop's turns at 60 a second: a frame is drawn only when something changed.
    for (int turn = 0; turn < kSeconds * 60; ++turn) {
      host.wallClock().advance(kFrame);
      app.step(kFrame);
      const auto now = session.view().clock()->image() ? session.view().clock()->image()->texture() : nullptr;
      if (now != clockPicture) ++clockRedraws;
      clockPicture = now;
    }
    frames += app.framesDrawn() - framesBefore;
    seconds += kSeconds;
  }
  state.counters["frames_per_second"] = frames / seconds;
  state.counters["clock_redraws_per_second"] = clockRedraws / seconds;
  if (frames / seconds > 3) state.SkipWithError("the idle game draws more than a few frames a second");
}
BENCHMARK(BM_IdleGameWithTheTickingClock)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
