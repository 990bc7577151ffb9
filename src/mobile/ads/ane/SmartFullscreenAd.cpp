/*
 * Sends each operation of a full-screen 300 x 250 ad as one native call and keeps no state of its
 * own, so a schedule set here cannot be read back.
 */
#include "mobile/ads/ane/SmartFullscreenAd.h"

#include "platform/core/Log.h"

namespace mobile::ads::ane {

void SmartFullscreenAd::registerEventAndTryToShow() { send("registerEventAndTryToShowFullscreenAd"); }

void SmartFullscreenAd::setExhibitionInterval(std::int32_t milliseconds) {
  send("setExhibitionIntervalForFullscreenAd", {milliseconds});
}

// On ad 2, a count of 5 reaches the native function as the arguments 2 and 5.
void SmartFullscreenAd::setExhibitionEventCount(std::int32_t count) {
  send("setExhibitionEventCountForFullscreenAd", {count});
}

void SmartFullscreenAd::show() { send("showFullscreenAd"); }

void SmartFullscreenAd::pause() { send("pauseFullscreenAd"); }

void SmartFullscreenAd::resume() { send("resumeFullscreenAd"); }

void SmartFullscreenAd::destroy() {
  // The same line as the interstitial's: both are destroyed the same way on the native side.
  platform::log::info("SmartFullscreenAd", "SmartInterstitial class - Destroy smart interstitial");
  send("destroyFullscreenAd");
}

void SmartFullscreenAd::setAdUnits(const std::vector<std::string>& adUnits) {
  // The units travel as one array argument after the identifier, not as one argument each.
  send("setAdUnitsForFullscreenAd", {nlohmann::json(adUnits)});
}

}  // namespace mobile::ads::ane
