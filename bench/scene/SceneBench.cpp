// Frame cost of the software renderer and the cost of an idle main loop.

#include <benchmark/benchmark.h>

#include <ctime>

#include "platform/app/Application.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"
#include "support/Anchor.h"

namespace {

using platform::testing::TestHost;
namespace scene = platform::scene;

// 2,000 sprites of 16 different 32 x 32 atlas regions over a 640 x 960 stage.
void BM_Frame2000AtlasSprites(benchmark::State& state) {
  bench::AnchorScene scene;
  for (auto _ : state) scene.drawFrame();
  state.counters["sprites"] = 2000;
}
BENCHMARK(BM_Frame2000AtlasSprites)->Unit(benchmark::kMillisecond);

// One turn of the loop when nothing changes: no frame is drawn.
void BM_IdleLoopTurn(benchmark::State& state) {
  TestHost host(640, 960);
  host.stage().addChild(std::make_shared<scene::Quad>(100, 100, 0xFF0000));
  host.pump();
  const int before = host.app().framesDrawn();
  for (auto _ : state) host.app().step(1.0 / 60);
  state.counters["framesDrawn"] = host.app().framesDrawn() - before;
}
BENCHMARK(BM_IdleLoopTurn);

// The real loop, left alone for half a second of wall time: processor time used per second.
// With argument 1 a delayed call is pending meanwhile, as the game's timed steps often are.
void BM_IdleRealLoopCpu(benchmark::State& state) {
  platform::app::AppConfig config;
  config.headless = true;
  platform::app::Application app(config);
  std::string error;
  if (!app.init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  app.stage().addChild(std::make_shared<scene::Quad>(100, 100, 0xFF0000));
  if (state.range(0) == 1) app.juggler().delayCall(60, [] {});
  double cpuShare = 0;
  int frames = 0;
  for (auto _ : state) {
    app.timers().setTimeout(0.5, [&] { app.requestQuit(); });
    const int before = app.framesDrawn();
    const std::clock_t start = std::clock();
    app.run();
    cpuShare = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / 0.5;
    frames = app.framesDrawn() - before;
  }
  state.counters["cpuShare"] = cpuShare;
  state.counters["framesDrawn"] = frames;
}
BENCHMARK(BM_IdleRealLoopCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
