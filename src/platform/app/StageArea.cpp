/*
 * Shrinks at most one side of the output to fit the stage, so the desk is a single pair of bands
 * or none.
 */
#include "platform/app/StageArea.h"

#include <algorithm>
#include <cmath>

namespace platform::app {

Rect stageAreaIn(int width, int height) {
  // At least 1, so a zero height never divides by zero.
  const double w = std::max(1, width), h = std::max(1, height);
  double stageWidth = w, stageHeight = h;
  if (w / h > kWidestStage) stageWidth = std::max(1.0, std::round(h * kWidestStage));
  if (w / h < kTallestStage) stageHeight = std::max(1.0, std::round(w / kTallestStage));
  // Rounding down leaves an odd spare pixel on the right or below: 1001 by 900 gives x 200, width
  // 600 and a right band of 201.
  return {std::floor((w - stageWidth) / 2), std::floor((h - stageHeight) / 2), stageWidth, stageHeight};
}

DeskBands deskBandsAround(const Rect& area, int width, int height) {
  const double w = width, h = height;
  if (area.width < w) return {{0, 0, area.x, h}, {area.right(), 0, w - area.right(), h}};
  if (area.height < h) return {{0, 0, w, area.y}, {0, area.bottom(), w, h - area.bottom()}};
  return {};
}

}  // namespace platform::app
