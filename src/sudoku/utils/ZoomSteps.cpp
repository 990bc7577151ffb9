#include "sudoku/utils/ZoomSteps.h"

#include <algorithm>

namespace sudoku::utils {

namespace {
// Sums of half steps are not exact in binary; a hair above the top step still counts as it.
constexpr double kTolerance = 1e-9;

// The axis rule: with a = pivot x scale, the board's near edge at position - a and its far
// edge `size` later must enclose [0, limit].
double placeOnAxis(double position, double pivot, double scale, double size, double limit) {
  const double a = pivot * scale;
  if (position - a > 0) return a;
  if (position < limit - size + a) return limit - size + a;
  return position;
}
}  // namespace

double ZoomSteps::nextScale(double current, double baseScale) {
  const double next = current + STEP * baseScale;
  return next > MAX_FACTOR * baseScale + kTolerance ? baseScale : next;
}

bool ZoomSteps::showsZoomOut(double scale, double baseScale) { return scale > (1 + STEP) * baseScale + kTolerance; }

void ZoomSteps::keepInBounds(platform::scene::DisplayObject& board, const platform::Rect& bounds, double baseScale) {
  const double low = baseScale, high = MAX_FACTOR * baseScale;
  board.setScaleX(std::clamp(board.scaleX(), low, high));
  board.setScaleY(std::clamp(board.scaleY(), low, high));
  // The board's own size, scaled: its bounds in the parent would include the pivot shift.
  const platform::Rect own = board.getBounds(&board);
  const double width = (own.x + own.width) * board.scaleX();
  const double height = (own.y + own.height) * board.scaleY();
  board.setX(placeOnAxis(board.x(), board.pivotX(), board.scaleX(), width, bounds.width));
  board.setY(placeOnAxis(board.y(), board.pivotY(), board.scaleY(), height, bounds.height));
}

}  // namespace sudoku::utils
