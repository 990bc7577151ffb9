// The anchor itself, so every run of the budgets shows the yardstick it was measured against.

#include <benchmark/benchmark.h>

#include "support/Anchor.h"

namespace {

void BM_Anchor2000AtlasSprites(benchmark::State& state) {
  bench::AnchorScene scene;
  scene.drawFrame();
  for (auto _ : state) scene.drawFrame();
}
BENCHMARK(BM_Anchor2000AtlasSprites)->Unit(benchmark::kMillisecond);

}  // namespace
