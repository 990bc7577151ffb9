// Complete-grid generation: the plain transcription on the standard library's generator against
// the engine on the Xoshiro source. Both make the same number of draws for the same grid.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "platform/core/Random.h"
#include "sudoku/engine/PlainGameEngine.h"
#include "sudoku/view/game/GameEngine.h"

namespace {

using sudoku::testing::PlainGameEngine;
using sudoku::view::game::GameEngine;

// The obvious uniform source: a Mersenne twister through a real distribution.
class MersenneSource final : public platform::UniformSource {
 public:
  explicit MersenneSource(std::uint64_t seed) : _generator(seed) {}
  // The distribution is half-open, so a draw can be 0.0 but is not meant to reach 1.0.
  double next() override { return _distribution(_generator); }

 private:
  std::mt19937_64 _generator;
  std::uniform_real_distribution<double> _distribution{0.0, 1.0};
};

// Source and engine outlive the loop, so each iteration carries the random stream on and the time
// is an average over many grids, not one grid repeated. Seed 1 here and in generateFast gives
// different streams, since the generators differ.
void generatePlain(benchmark::State& state, int pow) {
  MersenneSource source(1);
  PlainGameEngine engine(source);
  for (auto _ : state) {
    engine.openSudoku();
    benchmark::DoNotOptimize(engine.newSudoku(pow).data());
  }
}

void generateFast(benchmark::State& state, int pow) {
  platform::Xoshiro256Source source(1);
  GameEngine engine(source);
  for (auto _ : state) {
    engine.openSudoku();
    benchmark::DoNotOptimize(engine.newSudoku(pow).data());
  }
}

// The slowest single generation decides whether the loading animation stutters.
void slowestOfThousand(benchmark::State& state) {
  platform::Xoshiro256Source source(2);
  GameEngine engine(source);
  std::vector<double> millis;
  for (auto _ : state) {
    // Keeps exactly 1000 samples however many iterations run; the fixed indices below rely on that
    // count.
    millis.clear();
    for (int k = 0; k < 1000; ++k) {
      const auto start = std::chrono::steady_clock::now();
      engine.openSudoku();
      benchmark::DoNotOptimize(engine.newSudoku(4).data());
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["max_ms"] = millis.back();
  // In ascending order index 989 is the 990th of 1000 samples, so ten lie after it. Index 500 is
  // the upper of the two middle samples.
  state.counters["p99_ms"] = millis[989];
  state.counters["median_ms"] = millis[500];
}

// Initialising this constant registers the benchmarks before main runs; its value is not read.
const bool kRegistered = [] {
  const struct {
    const char* name;
    void (*run)(benchmark::State&, int);
    // The grid's side is pow squared: 3 gives 9x9, 4 gives 16x16.
    int pow;
  } generators[] = {{"Generate/plain/9x9", generatePlain, 3},
                    {"Generate/fast/9x9", generateFast, 3},
                    {"Generate/plain/16x16", generatePlain, 4},
                    {"Generate/fast/16x16", generateFast, 4}};
  for (const auto& g : generators) {
    benchmark::RegisterBenchmark(g.name, g.run, g.pow)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  }
  // One iteration already makes 1000 grids, so the reported time covers them all, while the
  // counters are per grid.
  benchmark::RegisterBenchmark("Generate/fast/16x16/slowest-of-1000", slowestOfThousand)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
