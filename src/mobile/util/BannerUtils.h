#pragma once
// The standard banner sizes of the ad networks in scene units, and the largest one that fits
// the stage's width. Each value is computed on its first request and kept for the whole run.

#include <string>

#include "platform/core/Geometry.h"

namespace platform::scene {
class Stage;
}

namespace mobile::util {

class BannerUtils {
 public:
  static constexpr const char* BANNER = "banner";
  static constexpr const char* IAB_BANNER = "iabBanner";
  static constexpr const char* IAB_LEADERBOARD = "iabLeaderboard";

  // The scene stage's size, given at start-up. Until then the stage is taken to be the full
  // screen.
  static void init(int stageWidth, int stageHeight);
  // The stage took a new size: the choice of size is made for its width from now on. The
  // sizes stay what they are: the stage's units are still the screen's pixels.
  static void stageResized(int stageWidth, int stageHeight);
  // Follows every "resize" of `stage` with stageResized, ahead of the stage's other listeners,
  // so whoever lays out on a resize finds the new choice. Null stops following; the stage must
  // outlive the following.
  static void followStage(platform::scene::Stage* stage);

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

  // Forgets the kept values and the stage size and stops following a stage: a new device (tests).
  static void reset();
};

}  // namespace mobile::util
