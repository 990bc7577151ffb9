// The game screen of the whole program while only the clock ticks: frames drawn and clock redraws
// per second of wall time. (Its frame and touch costs are budgets, in bench/budget.)

#include <benchmark/benchmark.h>

#include "support/GameSession.h"

namespace {

using bench::GameSession;

constexpr double kFrame = 1.0 / 60;

void BM_IdleGameWithTheTickingClock(benchmark::State& state) {
  GameSession session;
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
