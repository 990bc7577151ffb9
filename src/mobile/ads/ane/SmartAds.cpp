/*
 * Opens the native context, has it create ads, keeps them in one list per kind and passes status
 * notices back to them. A create call sends its arguments, reads an identifier from the answer and
 * appends the ad; a notice goes the other way, from text through parseStatusNotice() to the ad at
 * that index. An instance works on its own copy of the environment, so a later setEnvironment()
 * reaches only the next one. Shutting down detaches the listeners and the logger before the
 * context is disposed.
 */
#include "mobile/ads/ane/SmartAds.h"

#include <limits>

#include "mobile/ads/ane/SmartAdEvent.h"
#include "mobile/util/Logger.h"
#include "platform/app/Application.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::ads::ane {
namespace {

constexpr const char* kTag = "SmartAds";
constexpr const char* kEventCount = "eventCount";
constexpr const char* kTimeInterval = "timeInterval";

using mobile::util::Logger;

// A local static is built on first use, so the order in which other globals are initialised does
// not matter.
SmartAds::Environment& environment() {
  static SmartAds::Environment current;
  return current;
}

// The instance that exists now (made by getInstance() or constructed directly), and the one
// getInstance() made and owns.
SmartAds*& current() {
  static SmartAds* instance = nullptr;
  return instance;
}
std::unique_ptr<SmartAds>& owned() {
  static std::unique_ptr<SmartAds> instance;
  return instance;
}

std::string shown(const nlohmann::json& value) {
  // The native answer is outside input: text that is not UTF-8 must not stop the log line.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void SmartAds::setEnvironment(Environment newEnvironment) { environment() = std::move(newEnvironment); }

// The constructor sets current() before owned() takes the pointer. An instance constructed
// directly is returned too, and owned() then stays empty.
SmartAds& SmartAds::getInstance() {
  if (!current()) owned() = std::make_unique<SmartAds>(environment());
  return *current();
}

void SmartAds::releaseInstance() {
  if (owned()) {
    // The destructor shuts the instance down and clears current().
    owned().reset();
  } else if (current()) {
    // Constructed by its owner: it stays an object, but no longer the run's extension.
    current()->shutDown();
    current() = nullptr;
  }
}

SmartAds::SmartAds(Environment env) : _environment(std::move(env)) {
  // Thrown before current() is changed, and no destructor runs for a failed constructor, so the
  // existing instance stays registered.
  if (current()) throw SingletonError(SINGLETON_ERROR);
  _context = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
  if (_context) {
    std::weak_ptr<bool> alive = _alive;
    _statusListener = _context->addStatusListener([this, alive](const std::string& code, const std::string& level) {
      if (alive.lock()) onStatus(code, level);
    });
    if (auto* application = _environment.application) {
      // isSupported() is needed beside `alive`: after releaseInstance() an instance owned
      // elsewhere still lives, but its _context is null.
      _deactivateListener = application->addEventListener(platform::app::DEACTIVATE, [this, alive](auto&) {
        if (alive.lock() && isSupported()) _context->call("pause");
      });
      _activateListener = application->addEventListener(platform::app::ACTIVATE, [this, alive](auto&) {
        if (alive.lock() && isSupported()) _context->call("resume");
      });
    }
    Logger::setContext(_context);
    Logger::df(kTag, "version " + _environment.version);
  } else {
    Logger::df(kTag, "Error - Extension Context is null");
  }
  // Set even without a context, so getInstance() keeps returning this unsupported instance instead
  // of trying to open a context on each call.
  current() = this;
  // On x86 a context may exist and still count as unsupported. setLogEnabled() tests only the
  // context, so the call is held back here.
  if (_environment.architecture != "x86") setLogEnabled(_environment.debugBuild);
}

SmartAds::~SmartAds() {
  shutDown();
  if (current() == this) current() = nullptr;
}

// An instance owned elsewhere passes here twice, from releaseInstance() and from its destructor;
// the second pass finds no context and has nothing left to undo.
void SmartAds::shutDown() {
  if (_context) {
    _context->removeStatusListener(_statusListener);
    if (auto* application = _environment.application) {
      application->removeEventListener(platform::app::DEACTIVATE, _deactivateListener);
      application->removeEventListener(platform::app::ACTIVATE, _activateListener);
    }
    // The logger lets go of the context before it is disposed, so no log line goes through a dead
    // one.
    Logger::setContext(nullptr);
    _context->dispose();
    // Once only: a later shut-down must not take the logger from the next instance.
    _context.reset();
  }
  // This drops only the facade's share: an ad held elsewhere lives on with its own pointer to the
  // disposed context.
  _banners.clear();
  _interstitials.clear();
  _fullscreenAds.clear();
  _mediumRects.clear();
}

// The architecture overrules the context: on x86 no ad is created even when one was opened.
bool SmartAds::isSupported() const {
  if (_environment.architecture == "x86") return false;
  return _context != nullptr;
}

void SmartAds::setLogEnabled(bool enabled) {
  if (_context) _context->call("setLogEnabled", {enabled});
}

void SmartAds::setUILocked(bool locked) {
  if (_context) _context->call("setUILocked", {locked});
}

// Needs a context; create() makes sure of it through isSupported().
std::optional<std::int32_t> SmartAds::createdIdentifier(const std::string& function,
                                                        const std::vector<nlohmann::json>& args) {
  const nlohmann::json result = _context->call(function, args);
  // A float such as 3.0 or a null is no integer here and falls through to the log line.
  if (result.is_number_integer()) {
    // nlohmann::json stores signed and unsigned integers apart, so each is range-checked in its
    // own type before narrowing: 4294967295 exceeds 2147483647 and gives none, where a bare cast
    // would turn it into -1.
    if (result.is_number_unsigned()) {
      const auto value = result.get<std::uint64_t>();
      if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return static_cast<std::int32_t>(value);
      }
    } else {
      const auto value = result.get<std::int64_t>();
      if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(value);
      }
    }
  }
  Logger::d(kTag, function + " gave no identifier: " + shown(result));
  return std::nullopt;
}

// deliver() finds an ad by its index, so the list is only appended to: with ads 0 and 1 present,
// the one answered as 2 lands at index 2. A failed create leaves the list untouched. The extra
// arguments reach the ad's constructor after the context and the identifier.
template <typename Ad, typename... Extra>
std::shared_ptr<Ad> SmartAds::create(std::vector<std::shared_ptr<Ad>>& list, const std::string& function,
                                     const std::vector<nlohmann::json>& args, Extra&&... extra) {
  if (!isSupported()) return nullptr;
  const auto id = createdIdentifier(function, args);
  if (!id) return nullptr;
  auto ad = std::make_shared<Ad>(_context, *id, std::forward<Extra>(extra)...);
  list.push_back(ad);
  return ad;
}

std::shared_ptr<SmartBanner> SmartAds::createBanner(const std::vector<std::string>& adUnits,
                                                    const std::string& bannerSize, std::int32_t refreshIntervalMs) {
  auto banner = create(_banners, "createBanner", {nlohmann::json(adUnits), bannerSize, refreshIntervalMs},
                       _environment.deviceMaker);
  // A new banner already has _enabled set; this call is there to tell the native side.
  if (banner) banner->setEnabled(true);
  return banner;
}

// The word before the number says what it counts: the default sends the units, "eventCount" and
// 10, while the time-based form sends "timeInterval" and milliseconds to the same function.
std::shared_ptr<SmartInterstitial> SmartAds::createEventBasedInterstitial(const std::vector<std::string>& adUnits,
                                                                          std::int32_t numEventsToTrigger,
                                                                          const std::string& identifier) {
  return create(_interstitials, "createInterstitial",
                {nlohmann::json(adUnits), kEventCount, numEventsToTrigger, identifier});
}

std::shared_ptr<SmartInterstitial> SmartAds::createTimeBasedInterstitial(const std::vector<std::string>& adUnits,
                                                                         std::int32_t exhibitionIntervalMs,
                                                                         const std::string& identifier) {
  return create(_interstitials, "createInterstitial",
                {nlohmann::json(adUnits), kTimeInterval, exhibitionIntervalMs, identifier});
}

// Arguments go by position: `stretched` sits between the number and the identifier, a place the
// interstitial call does not have.
std::shared_ptr<SmartFullscreenAd> SmartAds::createEventBasedFullscreenAd(const std::vector<std::string>& adUnits,
                                                                          std::int32_t numEventsToTrigger,
                                                                          bool stretched,
                                                                          const std::string& identifier) {
  return create(_fullscreenAds, "createFullscreenAd",
                {nlohmann::json(adUnits), kEventCount, numEventsToTrigger, stretched, identifier});
}

std::shared_ptr<SmartFullscreenAd> SmartAds::createTimeBasedFullscreenAd(const std::vector<std::string>& adUnits,
                                                                         std::int32_t exhibitionIntervalMs,
                                                                         bool stretched,
                                                                         const std::string& identifier) {
  return create(_fullscreenAds, "createFullscreenAd",
                {nlohmann::json(adUnits), kTimeInterval, exhibitionIntervalMs, stretched, identifier});
}

std::shared_ptr<MediumRectAd> SmartAds::createMediumRect(const std::vector<std::string>& adUnits) {
  return create(_mediumRects, "createMediumRect", {nlohmann::json(adUnits)});
}

void SmartAds::raiseOnApplication(const char* type) {
  if (auto* application = _environment.application) application->dispatchEventWith(type);
}

// The application hears of a screen change before the ad does: "mediumRectAd_onPresentScreen" with
// "0_1" raises "deactivate", then gives ad 0 a presentScreen event with view index 1. False means
// that there is no such ad or that a listener ended the facade; the caller must then leave its
// members alone.
template <typename Ad>
bool SmartAds::deliver(const std::vector<std::shared_ptr<Ad>>& ads, const char* kindName, const StatusNotice& notice) {
  // The cast relies on an identifier of 0 or more, which onStatus() ensures. With two ads in the
  // list, 2 is already out of range.
  if (static_cast<std::size_t>(notice.id) >= ads.size()) {
    Logger::d(kTag, std::string("invalid ") + kindName + " identifier: " + std::to_string(notice.id));
    return false;
  }
  // Listeners may destroy the facade (the end of a run): the ad and the check outlive it.
  const std::shared_ptr<Ad> ad = ads[static_cast<std::size_t>(notice.id)];
  const std::weak_ptr<bool> alive = _alive;
  SmartAdEvent event(notice.eventType, notice.id, notice.viewIndex, notice.errorCode);
  if (notice.callback == "onPresentScreen") {
    raiseOnApplication(platform::app::DEACTIVATE);
  } else if (notice.callback == "onDismissScreen") {
    raiseOnApplication(platform::app::ACTIVATE);
  }
  // After the raise above, `this` and `ads` may be gone, so from here on only locals and the
  // notice held by onStatus() are used.
  if (ad) ad->dispatchEvent(event);
  return !alive.expired();
}

void SmartAds::onStatus(const std::string& code, const std::string& level) {
  std::string error;
  const auto notice = parseStatusNotice(code, level, error);
  if (!notice) {
    Logger::d(kTag, error);
    return;
  }
  // A negative identifier is dropped without a log line, unlike one beyond the end of its list.
  if (notice->id < 0) return;
  switch (notice->kind) {
    case AdKind::Banner: deliver(_banners, "banner", *notice); break;
    case AdKind::Interstitial: deliver(_interstitials, "interstitial", *notice); break;
    case AdKind::Fullscreen: deliver(_fullscreenAds, "fullscreen ad", *notice); break;
    case AdKind::MediumRect:
      // OPEN is dispatched on the facade itself, so it must have survived the delivery; a notice
      // for an unknown rectangle raises nothing.
      if (deliver(_mediumRects, "mediumRect", *notice)) dispatchEventWith(OPEN);
      break;
  }
}

}  // namespace mobile::ads::ane
