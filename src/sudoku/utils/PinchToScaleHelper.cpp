/*
 * Zooms and moves a display object by rewriting its pivot, position and scale in its parent's
 * coordinates. Both zooms first find which point of the container lies under the gesture, make
 * that point the pivot, then put the pivot where the gesture is now, so the scaling that follows
 * leaves it fixed. Nothing is kept between calls: each one works from the transform the last one
 * left.
 */
#include "sudoku/utils/PinchToScaleHelper.h"

#include <cmath>

#include "platform/scene/DisplayObjectContainer.h"

namespace sudoku::utils {

using platform::Point;
using platform::scene::DisplayObject;
using platform::scene::Touch;
using platform::scene::TouchPhase;

namespace {

// The stage delivers one touch change at a time; the other finger of a pinch then stands still
// and its previous position belongs to its own last move, so it counts where it is now.
Point previousOf(const Touch& touch, const DisplayObject* space) {
  return touch.phase == TouchPhase::Moved ? touch.previousLocation(space) : touch.location(space);
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// From the parent's coordinates into the container's own.
Point parentToLocal(const DisplayObject& container, Point p) {
  const DisplayObject* parent = container.parent();
  const Point global = parent ? parent->localToGlobal(p) : p;
  return container.globalToLocal(global);
}

}  // namespace

bool PinchToScaleHelper::pinchToScale(const Touch& first, const Touch& second, DisplayObject& container, double minX,
                                      double minY) {
  const DisplayObject* space = container.parent();
  const Point p1 = first.location(space), p2 = second.location(space);
  const Point q1 = previousOf(first, space), q2 = previousOf(second, space);
  const double before = distance(q1, q2);
  // Two fingers on one spot leave no distance to divide by.
  if (before <= 0) return false;
  // Fingers that were 100 apart and are now 150 apart give 150 / 100 = 1.5.
  const double ratio = distance(p1, p2) / before;
  if (!std::isfinite(ratio) || (std::fabs(ratio) < minX && std::fabs(ratio) < minY)) return false;
  // The conversion reads the container's present transform, so it must come before setPivot and
  // setPosition. The old midpoint lands on the new one, so a pinch that travels also pans.
  const Point pivot = parentToLocal(container, midpoint(q1, q2));
  const Point position = midpoint(p1, p2);
  container.setPivot(pivot.x, pivot.y);
  container.setPosition(position.x, position.y);
  container.setScaleX(container.scaleX() * ratio);
  container.setScaleY(container.scaleY() * ratio);
  return true;
}

bool PinchToScaleHelper::pan(const Touch& touch, DisplayObject& container, double minX, double minY) {
  const Point move = touch.movement(container.parent());
  // With the default minimums of 0 even a touch that has not moved passes and returns true.
  if (std::fabs(move.x) < minX && std::fabs(move.y) < minY) return false;
  container.setPosition(container.x() + move.x, container.y() + move.y);
  return true;
}

void PinchToScaleHelper::scaleAround(DisplayObject& container, Point centre, double ratio) {
  // A ratio of zero would collapse the container, and a negative one would mirror it.
  if (!std::isfinite(ratio) || ratio <= 0) return;
  const Point pivot = parentToLocal(container, centre);
  container.setPivot(pivot.x, pivot.y);
  container.setPosition(centre.x, centre.y);
  container.setScaleX(container.scaleX() * ratio);
  container.setScaleY(container.scaleY() * ratio);
}

}  // namespace sudoku::utils
