#pragma once
// The standard banner sizes of the ad networks in scene units, and the largest one that fits
// the stage's width. Each value is computed on its first request and kept for the whole run.

#include <string>

#include "platform/core/Geometry.h"

namespace mobile::util {

class BannerUtils {
 public:
  static constexpr const char* BANNER = "banner";
  static constexpr const char* IAB_BANNER = "iabBanner";
  static constexpr const char* IAB_LEADERBOARD = "iabLeaderboard";

  // The scene stage's size, given at start-up. Until then the stage is taken to be the full
  // screen.
  static void init(int stageWidth, int stageHeight);

  // Cut to whole scene units.
  static int getBannerWidth();
  static int getBannerHeight();
  static int getIabBannerWidth();
  static int getIabBannerHeight();
  static int getIabLeaderboardWidth();
  static int getIabLeaderboardHeight();

  // The name of the largest size narrower than the stage (checked anew at every call).
  static std::string resolveBannerSize();
  // A rectangle at 0, 0 of the size resolveBannerSize() names.
  static platform::Rect getCurrentBannerSize();

  // Forgets the kept values and the stage size: a new device (tests).
  static void reset();
};

}  // namespace mobile::util
