/*
 * Turns a size name from the advertising configuration, plus a time or event trigger, into a
 * full-screen ad made by the shared SmartAds object. Each creator first classifies the name with
 * kindOf, then calls the matching SmartAds function for its trigger, and createFullBanner only
 * chooses between the two creators. Nothing is kept here between calls, so whoever receives the
 * pointer holds the ad.
 */
#include "mobile/ads/controller/SmartAdFactory.h"

#include "mobile/ads/ane/SmartAds.h"
#include "mobile/ads/service/SmartAdModel.h"

namespace mobile::ads::controller {
namespace {

using service::FullbannerSize;

enum class Kind { Interstitial, Fullscreen, Stretched, None };

// Compares whole text and case, so "interstitial" in lower case gives None, as does an absent
// size.
Kind kindOf(const std::optional<std::string>& size) {
  if (!size) return Kind::None;
  if (*size == FullbannerSize::INTERSTITIAL) return Kind::Interstitial;
  if (*size == FullbannerSize::SIZE_300x250) return Kind::Fullscreen;
  if (*size == FullbannerSize::SIZE_300x250_STRETCHED) return Kind::Stretched;
  return Kind::None;
}

}  // namespace

std::shared_ptr<ane::IFullscreenAd> SmartAdFactory::createTimeFullBanner(const Tags& tags,
                                                                         std::int32_t timeInMiliseconds,
                                                                         const std::optional<std::string>& size,
                                                                         const std::string& identifier) {
  auto& ads = ane::SmartAds::getInstance();
  switch (kindOf(size)) {
    case Kind::Interstitial: return ads.createTimeBasedInterstitial(tags, timeInMiliseconds, identifier);
    // The bool is the stretch flag: both 300 x 250 kinds share one creation call and differ only
    // in it.
    case Kind::Fullscreen: return ads.createTimeBasedFullscreenAd(tags, timeInMiliseconds, false, identifier);
    case Kind::Stretched: return ads.createTimeBasedFullscreenAd(tags, timeInMiliseconds, true, identifier);
    case Kind::None: break;
  }
  // Reached only for Kind::None, so callers must be ready for a null pointer.
  return nullptr;
}

std::shared_ptr<ane::IFullscreenAd> SmartAdFactory::createEventFullBanner(const Tags& tags,
                                                                          std::int32_t numEventsToTrigger,
                                                                          const std::optional<std::string>& size,
                                                                          const std::string& identifier) {
  auto& ads = ane::SmartAds::getInstance();
  switch (kindOf(size)) {
    case Kind::Interstitial: return ads.createEventBasedInterstitial(tags, numEventsToTrigger, identifier);
    case Kind::Fullscreen: return ads.createEventBasedFullscreenAd(tags, numEventsToTrigger, false, identifier);
    case Kind::Stretched: return ads.createEventBasedFullscreenAd(tags, numEventsToTrigger, true, identifier);
    case Kind::None: break;
  }
  return nullptr;
}

std::shared_ptr<ane::IFullscreenAd> SmartAdFactory::createFullBanner(const Tags& tags, bool eventBased,
                                                                     std::int32_t value,
                                                                     const std::optional<std::string>& size,
                                                                     const std::string& identifier) {
  // The unit of value follows eventBased: 30 means thirty registered events when true but thirty
  // milliseconds when false, so a caller holding seconds must multiply by 1000 first.
  return eventBased ? createEventFullBanner(tags, value, size, identifier)
                    : createTimeFullBanner(tags, value, size, identifier);
}

}  // namespace mobile::ads::controller
