#pragma once
// Picks the kind of full-screen ad by its size name: an interstitial for "INTERSTITIAL", a
// 300 x 250 ad for the other two names (stretched over the screen or not). Any other name, or
// an extension that is not usable, gives no ad.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ads/ane/IFullscreenAd.h"

namespace mobile::ads::controller {

class SmartAdFactory {
 public:
  using Tags = std::vector<std::string>;

  // Shown by the native side every `timeInMiliseconds`.
  static std::shared_ptr<ane::IFullscreenAd> createTimeFullBanner(const Tags& tags, std::int32_t timeInMiliseconds,
                                                                  const std::optional<std::string>& size,
                                                                  const std::string& identifier = "");
  // Shown by the native side after every `numEventsToTrigger` registered events.
  static std::shared_ptr<ane::IFullscreenAd> createEventFullBanner(const Tags& tags, std::int32_t numEventsToTrigger,
                                                                   const std::optional<std::string>& size,
                                                                   const std::string& identifier = "");
  // The event or the time variant by `eventBased`.
  static std::shared_ptr<ane::IFullscreenAd> createFullBanner(const Tags& tags, bool eventBased, std::int32_t value,
                                                              const std::optional<std::string>& size,
                                                              const std::string& identifier = "");
};

}  // namespace mobile::ads::controller
