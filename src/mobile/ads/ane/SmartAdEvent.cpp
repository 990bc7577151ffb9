/*
 * Writes an event as text: a noFill for ad 2 reads "type=noFill, adIdentifier=2, adViewIndex: 0,
 * errorCode: null".
 */
#include "mobile/ads/ane/SmartAdEvent.h"

namespace mobile::ads::ane {

std::string SmartAdEvent::toString() const {
  return "[SmartAdEvent type=" + type() + ", adIdentifier=" + std::to_string(adIdentifier) +
         ", adViewIndex: " + std::to_string(adViewIndex) + ", errorCode: " + errorCode.value_or("null") + "]";
}

}  // namespace mobile::ads::ane
