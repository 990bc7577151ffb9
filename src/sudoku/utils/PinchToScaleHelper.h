#pragma once
// The two gestures that zoom and pan a container: a pinch of two touches scales it around the
// fingers, a drag of one touch moves it. Both work in the coordinates of the container's parent.

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Touch.h"

namespace sudoku::utils {

class PinchToScaleHelper {
 public:
  // Scales `container` by the change of distance between the two touches, around the point
  // between them. False when the ratio is below both minimums or cannot be measured.
  static bool pinchToScale(const platform::scene::Touch& first, const platform::scene::Touch& second,
                           platform::scene::DisplayObject& container, double minX = 0.001, double minY = 0.001);
  // Moves `container` by the touch's movement when it reaches either minimum.
  static bool pan(const platform::scene::Touch& touch, platform::scene::DisplayObject& container, double minX = 0,
                  double minY = 0);
  // Scales `container` by `ratio` around `centre` (a point in the parent's coordinates): the
  // point under it stays where it is. The wheel's pinch uses it.
  static void scaleAround(platform::scene::DisplayObject& container, platform::Point centre, double ratio);
};

}  // namespace sudoku::utils
