#pragma once
// The zoom rules of the 16 x 16 board: the button's steps of half the base scale, the limits of
// the scale, and keeping the board over the whole of its clipped area.

#include "platform/core/Geometry.h"
#include "platform/scene/DisplayObject.h"

namespace sudoku::utils {

class ZoomSteps {
 public:
  static constexpr double STEP = 0.5;
  static constexpr double MAX_FACTOR = 2;

  // base, 1.5 base, 2 base, then back to base.
  static double nextScale(double current, double baseScale);
  // Zoom out is offered once the board is past the middle step.
  static bool showsZoomOut(double scale, double baseScale);
  // Clamps both scales to [base, 2 base] and moves the board so no part of `bounds` (in the
  // board's parent coordinates, origin at 0, 0) is left uncovered.
  static void keepInBounds(platform::scene::DisplayObject& board, const platform::Rect& bounds, double baseScale);
};

}  // namespace sudoku::utils
