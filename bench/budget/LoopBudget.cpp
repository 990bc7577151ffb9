// What the loop costs a core while the player only looks: the idle lobby, and a running 16 x 16
// game whose clock ticks every second. Each is the real program on the real loop for a few
// seconds of real time; the figure is the process's CPU time over that time, in percent.

#include <benchmark/benchmark.h>

#include "platform/audio/AudioDevice.h"
#include "support/Budget.h"
#include "support/LoopSession.h"

namespace {

constexpr double kRunSeconds = 3;

void reportLoop(benchmark::State& state, const bench::LoopFigures& figures, double limitPercent) {
  state.counters["frames_per_s"] = figures.framesPerSecond();
  state.counters["turns_per_s"] = figures.turnsPerSecond();
  state.counters["wall_s"] = figures.wallSeconds;
  // The rest of the process's share is other threads' (the audio mixer's).
  state.counters["loop_thread_pct"] = figures.loopCpuPercent();
  bench::reportBudget(state, figures.cpuPercent(), limitPercent);
}

void BM_IdleLobbyCpuPercent(benchmark::State& state) {
  bench::LoopSession session(bench::LoopSession::Screen::Lobby);
  if (!session.shows("lobby")) {
    state.SkipWithError("the lobby did not show");
    return;
  }
  // A player who stays in the lobby: measured once the audio output has rested after its
  // silence, as it does a few seconds in.
  bench::LoopFigures figures;
  for (auto _ : state) figures = session.runFor(kRunSeconds, platform::audio::AudioDevice::SILENCE_BEFORE_REST + 1);
  reportLoop(state, figures, 0.3);
}
BENCHMARK(BM_IdleLobbyCpuPercent)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Running16x16GameCpuPercent(benchmark::State& state) {
  bench::LoopSession session(bench::LoopSession::Screen::Game16x16);
  if (!session.shows("game") || !session.gameRunning()) {
    state.SkipWithError("the game did not start");
    return;
  }
  bench::LoopFigures figures;
  for (auto _ : state) figures = session.runFor(kRunSeconds);
  reportLoop(state, figures, 1.5);
}
BENCHMARK(BM_Running16x16GameCpuPercent)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
