/*
 * Forwards banner operations to the native side and remembers the enabled and scale flags. The
 * flags hold what was last asked for, since the native answers are not read.
 */
#include "mobile/ads/ane/SmartBanner.h"

#include "platform/core/Log.h"

namespace mobile::ads::ane {

SmartBanner::SmartBanner(std::shared_ptr<platform::native::ExtensionContext> context, std::int32_t identifier,
                         std::string deviceMaker)
    : AbstractSmartAd(std::move(context), identifier), _deviceMaker(std::move(deviceMaker)) {}

void SmartBanner::setEnabled(bool enabled) {
  _enabled = enabled;
  send("setBannerEnabled", {enabled});
}

void SmartBanner::setScale2x(bool scale2x) {
  // A case-sensitive substring test; when it fails, _scale2x keeps its value and nothing is sent.
  if (_deviceMaker.find("iOS") == std::string::npos) {
    platform::log::info("SmartBanner", "scale2x is only supported on iOS");
    return;
  }
  _scale2x = scale2x;
  send("scaleBanner", {scale2x ? 2 : 1});
}

void SmartBanner::refresh() { send("refreshBanner"); }

void SmartBanner::setPosition(const std::string& position) { send("setPosition", {position}); }

void SmartBanner::setOffset(std::int32_t horizontal, std::int32_t vertical) {
  send("setOffset", {horizontal, vertical});
}

// The facade's list keeps the ad, so later banners keep their index.
void SmartBanner::destroy() { send("destroyBanner"); }

void SmartBanner::setAdUnits(const std::vector<std::string>& adUnits) {
  send("setAdUnitsForBanner", {nlohmann::json(adUnits)});
}

}  // namespace mobile::ads::ane
