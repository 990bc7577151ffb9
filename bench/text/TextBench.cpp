/*
 * Times one menu-styled line through TextRenderer::render, first with a renderer given 0 as its
 * second argument, then with a default-built one. Both benchmarks share the text and the style, so
 * the renderer's construction is what sets them apart.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/TextRenderer.h"

using namespace platform::text;

namespace {

const std::string LINE_OF_30 = "Are you sure you want to quit?";  // 30 characters

TextStyle menuStyle() {
  TextStyle style;
  style.size = 32;
  style.color = 0x203060;
  style.align = TextAlign::Center;
  style.language = "en";
  return style;
}

void BM_RenderLine30Uncached(benchmark::State& state) {
  TextRenderer renderer(applicationFamilies(), 0);
  const TextStyle style = menuStyle();
  benchmark::DoNotOptimize(renderer.render(LINE_OF_30, style));  // loads the fonts
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(LINE_OF_30, style));
}
BENCHMARK(BM_RenderLine30Uncached)->Unit(benchmark::kMicrosecond);

void BM_RenderLine30Cached(benchmark::State& state) {
  TextRenderer renderer;
  const TextStyle style = menuStyle();
  // This untimed call uses the loop's exact text and style, keeping first-use work out of the
  // figures.
  benchmark::DoNotOptimize(renderer.render(LINE_OF_30, style));
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(LINE_OF_30, style));
}
BENCHMARK(BM_RenderLine30Cached)->Unit(benchmark::kMicrosecond);

}  // namespace
