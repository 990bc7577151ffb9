#pragma once
// How a budget benchmark states its figure: beside the value itself, the limit it is held to
// and whether it kept it, as counters in the benchmark's own report.

#include <benchmark/benchmark.h>

#include <string>

#include "support/Anchor.h"

namespace bench {

// `figure` against `limit` (the same unit): counters "figure", "limit", "kept" (1 or 0).
inline void reportBudget(benchmark::State& state, double figure, double limit) {
  state.counters["figure"] = figure;
  state.counters["limit"] = limit;
  state.counters["kept"] = figure <= limit ? 1 : 0;
}

// A frame time against the anchor's frame measured now, in this run: "share_of_anchor" is the
// ratio, and it is held to `maxShare`.
inline void reportShareOfAnchor(benchmark::State& state, double frameSeconds, double maxShare) {
  static const double anchor = anchorFrameSeconds();
  state.counters["anchor_ms"] = anchor * 1000;
  state.counters["frame_ms"] = frameSeconds * 1000;
  state.counters["share_of_anchor"] = frameSeconds / anchor;
  reportBudget(state, frameSeconds / anchor, maxShare);
}

}  // namespace bench
