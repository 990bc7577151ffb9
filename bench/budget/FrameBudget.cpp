// The drawing budget: a frame of the 16 x 16 game screen and a touch on a cell up to the frame
// showing its highlight, each held to a quarter of the anchor's frame.

#include <benchmark/benchmark.h>

#include <chrono>

#include "support/Budget.h"
#include "support/GameSession.h"

namespace {

using bench::GameSession;

constexpr double kMaxShareOfAnchor = 0.25;

void BM_BudgetFrameOf16x16GameScreen(benchmark::State& state) {
  GameSession session;
  if (!session.ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& app = session.host.app();
  app.renderNow();  // uploads and derived copies belong to the first frame, not to every one
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    app.renderNow();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (state.iterations() > 0) {
    bench::reportShareOfAnchor(state, seconds / static_cast<double>(state.iterations()), kMaxShareOfAnchor);
  }
}
BENCHMARK(BM_BudgetFrameOf16x16GameScreen)->Unit(benchmark::kMillisecond);

void BM_BudgetTouchOnACellToTheFrameShowingItsHighlight(benchmark::State& state) {
  GameSession session;
  if (!session.ready()) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto& app = session.host.app();
  const platform::Point p = session.blankCellCentre();
  double seconds = 0;
  // Each touch selects the cell or, the next time, deselects it: both redraw the row and column.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    app.stage().touchBegan(0, p.x, p.y);
    app.stage().touchEnded(0, p.x, p.y);
    app.step(0);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (!session.mediator().selectedBlock() && state.iterations() % 2 == 1) state.SkipWithError("nothing selected");
  if (state.iterations() > 0) {
    bench::reportShareOfAnchor(state, seconds / static_cast<double>(state.iterations()), kMaxShareOfAnchor);
  }
}
BENCHMARK(BM_BudgetTouchOnACellToTheFrameShowingItsHighlight)->Unit(benchmark::kMillisecond);

}  // namespace
