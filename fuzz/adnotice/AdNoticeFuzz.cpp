// The native ad side's status notices as the game reads them. The input is a code, a newline
// and a level. Whatever the bytes, reading loses nothing of the notice (origin and callback
// make the code again, the event is the callback's), and delivering it to a facade with a few ads
// of each kind never crashes and reaches exactly the ad it names, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/ads/ane/SmartAdEvent.h"
#include "mobile/ads/ane/SmartAds.h"
#include "mobile/ads/ane/StatusNotice.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionRegistry.h"
#include "support/NoticeInput.h"
#include "support/RecordingAdNative.h"

namespace {

using mobile::ads::ane::AbstractSmartAd;
using mobile::ads::ane::AdKind;
using mobile::ads::ane::SmartAdEvent;
using mobile::ads::ane::SmartAds;
using mobile::ads::ane::StatusNotice;

// Aborts instead of using assert, so the checks also hold in builds that define NDEBUG, and the
// fuzzer reports a failure as a crash.
void check(bool holds) {
  if (!holds) std::abort();
}

// A second statement of the origin-to-kind mapping, to compare with the parser's. Any other origin
// falls through to Fullscreen, so the result means something only for a notice the parser
// accepted.
AdKind kindOf(const std::string& origin) {
  if (origin == "banner") return AdKind::Banner;
  if (origin == "interstitial") return AdKind::Interstitial;
  if (origin == "mediumRectAd") return AdKind::MediumRect;
  return AdKind::Fullscreen;
}

// Shared by the listeners of all the ads in one delivery. The count adds up while the other fields
// keep only the last event, so they are worth comparing only once the count is known to be 1.
struct Heard {
  int events = 0;
  AdKind kind = AdKind::Banner;
  std::int32_t index = 0;
  std::string type;
  std::int32_t adIdentifier = 0, adViewIndex = 0;
  std::optional<std::string> errorCode;
};

// Hears the six types and `extraType`, the notice's own (which may be unknown, even "").
void listen(AbstractSmartAd& ad, AdKind kind, std::int32_t index, const std::optional<std::string>& extraType,
            Heard& heard) {
  std::vector<std::string> types = {SmartAdEvent::RECEIVED_AD,          SmartAdEvent::NO_FILL,
                                    SmartAdEvent::FAILED_TO_RECEIVE_AD, SmartAdEvent::LEAVE_APPLICATION,
                                    SmartAdEvent::PRESENT_SCREEN,       SmartAdEvent::DISMISS_SCREEN};
  if (extraType) types.push_back(*extraType);
  for (const auto& type : types) {
    // The notice's own type is usually one of the six already listed. Without this skip the ad
    // would get a second listener for it, and one event could be counted twice.
    if (ad.hasEventListener(type)) continue;
    // The kind and index are copied because they end with this call, while the listener lives on.
    // The result is held by reference and must outlast every dispatch.
    ad.addEventListener(type, [&heard, kind, index](platform::scene::Event& e) {
      auto& event = static_cast<SmartAdEvent&>(e);
      ++heard.events;
      heard.kind = kind;
      heard.index = index;
      heard.type = event.type();
      heard.adIdentifier = event.adIdentifier;
      heard.adViewIndex = event.adViewIndex;
      heard.errorCode = event.errorCode;
    });
  }
}

// Sends the notice through a fresh facade (by the context's queue when `queued`) and checks
// who heard it.
void deliver(const std::string& code, const std::string& level, const std::optional<StatusNotice>& notice,
             bool queued) {
  const auto record = test_support::registerRecordingAdNative();
  platform::scene::EventDispatcher application;
  int deactivations = 0, activations = 0, opens = 0;
  application.addEventListener(platform::app::DEACTIVATE, [&](platform::scene::Event&) { ++deactivations; });
  application.addEventListener(platform::app::ACTIVATE, [&](platform::scene::Event&) { ++activations; });
  SmartAds::setEnvironment({&application, "ARM", "Android", true, "1"});
  SmartAds& ads = SmartAds::getInstance();
  ads.addEventListener(SmartAds::OPEN, [&](platform::scene::Event&) { ++opens; });

  // A refused notice adds no type of its own, so the ads then listen for the six known ones only.
  const std::optional<std::string> unknownType = notice ? std::optional(notice->eventType) : std::nullopt;
  Heard heard;
  const std::vector<std::string> units = {"ADX:a"};
  // The loop counter doubles as the id the ad is expected to have: ads of one kind are taken to be
  // numbered from 0 in order of creation. The numbers created here (3, 2, 1 and 1) must match the
  // switch below.
  for (std::int32_t i = 0; i < 3; ++i) {
    listen(*ads.createBanner(units, "banner", 1000), AdKind::Banner, i, unknownType, heard);
  }
  for (std::int32_t i = 0; i < 2; ++i) {
    listen(*ads.createEventBasedInterstitial(units), AdKind::Interstitial, i, unknownType, heard);
  }
  listen(*ads.createTimeBasedFullscreenAd(units, 1000), AdKind::Fullscreen, 0, unknownType, heard);
  listen(*ads.createMediumRect(units), AdKind::MediumRect, 0, unknownType, heard);

  if (queued) {
    // Here the notice waits in the context until the registry is polled; the other branch hands it
    // straight to the facade. Both must satisfy the same checks.
    record->notify(code, level);
    platform::native::ExtensionRegistry::poll();
  } else {
    ads.onStatus(code, level);
  }

  std::int32_t count = 0;
  if (notice) {
    switch (notice->kind) {
      case AdKind::Banner: count = 3; break;
      case AdKind::Interstitial: count = 2; break;
      case AdKind::Fullscreen: count = 1; break;
      case AdKind::MediumRect: count = 1; break;
    }
  }
  // Ids are counted per kind: id 2 reaches the third banner, but as an interstitial it reaches
  // nothing, since only ids 0 and 1 exist. A negative id or a refused notice also reaches nothing.
  const bool reaches = notice && notice->id >= 0 && notice->id < count;
  // Comes before the field checks: exactly one event proves that no other ad heard the notice too.
  check(heard.events == (reaches ? 1 : 0));
  if (reaches) {
    check(heard.kind == notice->kind && heard.index == notice->id);
    check(heard.type == notice->eventType && heard.adIdentifier == notice->id);
    check(heard.adViewIndex == notice->viewIndex && heard.errorCode == notice->errorCode);
  }
  check(deactivations == (reaches && notice->callback == "onPresentScreen" ? 1 : 0));
  check(activations == (reaches && notice->callback == "onDismissScreen" ? 1 : 0));
  // Unlike the two counts above, this one does not depend on the callback: any notice that reaches
  // the medium rectangle must open once.
  check(opens == (reaches && notice->kind == AdKind::MediumRect ? 1 : 0));
  // The facade is a shared instance, so it is released for the next delivery to number its ads
  // from 0 again. It also goes while the locals its listeners refer to are still alive.
  SmartAds::releaseInstance();
  platform::native::ExtensionRegistry::clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [code, level] = fuzz_support::noticeOf(data, size);

  std::string error;
  const auto notice = mobile::ads::ane::parseStatusNotice(code, level, error);
  if (notice) {
    check(notice->origin + "_" + notice->callback == code);
    // With the check above, this fixes the split at the first underscore: "banner_onPresentScreen"
    // gives "banner" and "onPresentScreen", and any later underscore belongs to the callback.
    check(notice->origin.find('_') == std::string::npos);
    check(notice->eventType == mobile::ads::ane::eventTypeForCallback(notice->callback));
    check(notice->kind == kindOf(notice->origin));
    // Holds one way only: a failure notice may come without an error code, but no other callback
    // may carry one.
    if (notice->errorCode) check(notice->callback == "onFailedToReceiveAd");
  } else {
    check(!error.empty());
  }
  // Refused notices are delivered as well, and must then reach no ad by either route.
  deliver(code, level, notice, false);
  deliver(code, level, notice, true);
  return 0;
}
