#pragma once
// Where the portrait stage sits in a window of any shape. The screens are laid out for portrait
// phones, so a window wider than the design's 2:3 shows a 2:3 stage as high as the window, and
// one taller than the tallest phones (9:21) shows a stage of that shape as wide as the window;
// either is centred, and the rest of the window is desk. Any shape in between is all stage.

#include "platform/core/Geometry.h"

namespace platform::app {

inline constexpr double kWidestStage = 2.0 / 3.0;  // width / height
inline constexpr double kTallestStage = 9.0 / 21.0;

// The stage's rectangle in output pixels, whole pixels, inside (0, 0, width, height).
Rect stageAreaIn(int width, int height);

// The parts of the output outside `area` (none, two side bands or a band above and below).
struct DeskBands {
  Rect first, second;
};
DeskBands deskBandsAround(const Rect& area, int width, int height);

}  // namespace platform::app
