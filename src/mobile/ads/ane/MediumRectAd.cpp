/*
 * Turns each operation on a 300 x 250 ad into one named native call; only the enabled flag is kept
 * here, and the native answers are not read.
 */
#include "mobile/ads/ane/MediumRectAd.h"

namespace mobile::ads::ane {

void MediumRectAd::setEnabled(bool enabled) {
  _enabled = enabled;
  send("setMediumRectEnabled", {enabled});
}

void MediumRectAd::refresh() { send("refreshMediumRect"); }

void MediumRectAd::setPosition(const std::string& position) { send("setPositionForMediumRect", {position}); }

void MediumRectAd::setOffset(std::int32_t horizontal, std::int32_t vertical) {
  send("setOffsetForMediumRect", {horizontal, vertical});
}

// The ad stays in the facade's list, so the index of later ones does not shift.
void MediumRectAd::destroy() { send("destroyMediumRect"); }

void MediumRectAd::setAdUnits(const std::vector<std::string>& adUnits) {
  send("setAdUnitsForMediumRect", {nlohmann::json(adUnits)});
}

}  // namespace mobile::ads::ane
