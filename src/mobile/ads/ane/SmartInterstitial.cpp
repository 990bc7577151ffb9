/*
 * Sends each interstitial operation as one native call and keeps no state. Event and schedule
 * functions carry no kind in their names, unlike the full-screen ad's, so the two classes' strings
 * are not interchangeable.
 */
#include "mobile/ads/ane/SmartInterstitial.h"

#include "platform/core/Log.h"

namespace mobile::ads::ane {

void SmartInterstitial::registerEventAndTryToShow() { send("registerEventAndTryToShow"); }

void SmartInterstitial::setExhibitionInterval(std::int32_t milliseconds) {
  send("setExhibitionInterval", {milliseconds});
}

void SmartInterstitial::setExhibitionEventCount(std::int32_t count) { send("setExhibitionEventCount", {count}); }

void SmartInterstitial::show() { send("showInterstitial"); }

void SmartInterstitial::pause() { send("pauseInterstitial"); }

void SmartInterstitial::resume() { send("resumeInterstitial"); }

// The ad stays in the facade's list; removing it would shift the index of later ones.
void SmartInterstitial::destroy() {
  platform::log::info("SmartInterstitial", "SmartInterstitial class - Destroy smart interstitial");
  send("destroyInterstitial");
}

void SmartInterstitial::setAdUnits(const std::vector<std::string>& adUnits) {
  send("setAdUnitsForInterstitial", {nlohmann::json(adUnits)});
}

}  // namespace mobile::ads::ane
