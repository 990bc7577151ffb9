#include "mobile/util/BannerUtils.h"

#include <cmath>
#include <limits>

#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Stage.h"

namespace mobile::util {
namespace {

constexpr std::string_view kComponent = "BannerUtils";
// Ad networks give banner sizes in points of a 160-DPI screen.
constexpr double kPointsDpi = 160;

enum class Axis { Width, Height };

struct PointSize {
  double width;
  double height;
};

constexpr PointSize kBannerPoints{320, 50};
constexpr PointSize kIabBannerPoints{468, 60};
constexpr PointSize kIabLeaderboardPoints{728, 90};

struct Cache {
  double bannerWidth = -1;
  double bannerHeight = -1;
  double iabBannerWidth = -1;
  double iabBannerHeight = -1;
  double iabLeaderboardWidth = -1;
  double iabLeaderboardHeight = -1;
  int stageWidth = 0;
  int stageHeight = 0;
  bool stageSet = false;
  // The stage's width after a resize, for the choice; 0: the stage has its first size.
  int resizedWidth = 0;
};

// Ahead of every layout that reads the choice.
constexpr int kResizePriority = 1000;

struct Following {
  platform::scene::Stage* stage = nullptr;
  platform::scene::ListenerId listener = 0;
};

Following& following() {
  static Following kept;
  return kept;
}

Cache& cache() {
  static Cache kept;
  return kept;
}

int stageSize(Axis axis) {
  const auto& facts = DeviceInfo::facts();
  if (!cache().stageSet) return axis == Axis::Width ? facts.fullScreenWidth : facts.fullScreenHeight;
  return axis == Axis::Width ? cache().stageWidth : cache().stageHeight;
}

// Device pixels to scene units on one axis: the stage stretched over the full screen.
double sceneValue(double pixels, Axis axis) {
  const auto& facts = DeviceInfo::facts();
  const int fullScreen = axis == Axis::Width ? facts.fullScreenWidth : facts.fullScreenHeight;
  const int stage = stageSize(axis);
  if (fullScreen <= 0 || stage <= 0) {
    // Without a known screen one scene unit is one pixel, as the start-up makes it anyway.
    platform::log::warn(kComponent, "no full-screen or stage size; banner sizes in pixels");
    return pixels;
  }
  return pixels / fullScreen * stage;
}

double pointsToPixels(double points) { return points * DeviceInfo::facts().dpi / kPointsDpi; }

double keptValue(double& slot, double points, Axis axis) {
  if (slot == -1) slot = sceneValue(pointsToPixels(points), axis);
  return slot;
}

// Truncates towards zero; a value no int can hold (a broken density) becomes 0.
int cut(double value) {
  if (!std::isfinite(value) || std::abs(value) >= double(std::numeric_limits<int>::max())) {
    return 0;
  }
  return static_cast<int>(value);
}

}  // namespace

void BannerUtils::init(int stageWidth, int stageHeight) {
  cache().stageWidth = stageWidth;
  cache().stageHeight = stageHeight;
  cache().stageSet = true;
  cache().resizedWidth = 0;
}

void BannerUtils::stageResized(int stageWidth, int stageHeight) {
  (void)stageHeight;  // the choice goes by the width alone
  if (!cache().stageSet) {
    // The sizes are scaled against the stage's first size; a size not asked for yet must be
    // scaled as the others were, not against this one.
    cache().stageWidth = stageSize(Axis::Width);
    cache().stageHeight = stageSize(Axis::Height);
    cache().stageSet = true;
  }
  cache().resizedWidth = stageWidth;
}

void BannerUtils::followStage(platform::scene::Stage* stage) {
  auto& now = following();
  if (now.stage) now.stage->removeEventListener(platform::scene::events::RESIZE, now.listener);
  now = Following{};
  if (!stage) return;
  now.stage = stage;
  now.listener = stage->addEventListener(
      platform::scene::events::RESIZE,
      [stage](platform::scene::Event&) { stageResized(stage->stageWidth(), stage->stageHeight()); }, kResizePriority);
}

int BannerUtils::getBannerWidth() { return cut(keptValue(cache().bannerWidth, kBannerPoints.width, Axis::Width)); }

int BannerUtils::getBannerHeight() { return cut(keptValue(cache().bannerHeight, kBannerPoints.height, Axis::Height)); }

int BannerUtils::getIabBannerWidth() {
  return cut(keptValue(cache().iabBannerWidth, kIabBannerPoints.width, Axis::Width));
}

int BannerUtils::getIabBannerHeight() {
  return cut(keptValue(cache().iabBannerHeight, kIabBannerPoints.height, Axis::Height));
}

int BannerUtils::getIabLeaderboardWidth() {
  return cut(keptValue(cache().iabLeaderboardWidth, kIabLeaderboardPoints.width, Axis::Width));
}

int BannerUtils::getIabLeaderboardHeight() {
  return cut(keptValue(cache().iabLeaderboardHeight, kIabLeaderboardPoints.height, Axis::Height));
}

std::string BannerUtils::resolveBannerSize() {
  const int stageWidth = cache().resizedWidth > 0 ? cache().resizedWidth : stageSize(Axis::Width);
  if (getIabLeaderboardWidth() < stageWidth) return IAB_LEADERBOARD;
  if (getIabBannerWidth() < stageWidth) return IAB_BANNER;
  return BANNER;
}

platform::Rect BannerUtils::getCurrentBannerSize() {
  const std::string size = resolveBannerSize();
  if (size == IAB_LEADERBOARD) {
    return {0, 0, double(getIabLeaderboardWidth()), double(getIabLeaderboardHeight())};
  }
  if (size == IAB_BANNER) return {0, 0, double(getIabBannerWidth()), double(getIabBannerHeight())};
  return {0, 0, double(getBannerWidth()), double(getBannerHeight())};
}

void BannerUtils::reset() {
  followStage(nullptr);
  cache() = Cache{};
}

}  // namespace mobile::util
