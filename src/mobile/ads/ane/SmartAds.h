#pragma once
// The script side of the maker's native ad extension: one instance per run, the lists of the
// ads it created (by kind, in creation order: the native side's identifier is the index), and
// the delivery of the native side's status notices to those ads as SmartAdEvent.
//
// A present-screen notice first raises the application's "deactivate", a dismiss-screen notice
// first its "activate", so every full-screen exhibition pauses the game as going to the
// background does. On those notifications the facade sends "pause" and "resume".

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mobile/ads/ane/MediumRectAd.h"
#include "mobile/ads/ane/SmartBanner.h"
#include "mobile/ads/ane/SmartFullscreenAd.h"
#include "mobile/ads/ane/SmartInterstitial.h"
#include "mobile/ads/ane/StatusNotice.h"
#include "platform/scene/EventDispatcher.h"

namespace platform::native {
class ExtensionContext;
}

namespace mobile::ads::ane {

class SingletonError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class SmartAds : public platform::scene::EventDispatcher {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.mobile.ane.SmartAds";
  static constexpr const char* SINGLETON_ERROR =
      "This is a singleton, use getInstance(), do not call the constructor directly.";
  // Raised on the facade after every medium-rectangle notice.
  static constexpr const char* OPEN = "open";

  // What the facade needs from the run; set by the program before the first getInstance().
  struct Environment {
    // Raises and hears "activate" / "deactivate" (platform::app::ACTIVATE, DEACTIVATE); outlives
    // the instance. Null: no notifications are heard or raised.
    platform::scene::EventDispatcher* application = nullptr;
    std::string architecture;  // "x86" makes the extension unusable
    std::string deviceMaker;   // scale2x only where it contains "iOS"
    bool debugBuild = false;   // native logging on at start
    std::string version;       // the extension's version text, logged at start
  };
  static void setEnvironment(Environment environment);

  // The one instance, created on first use.
  static SmartAds& getInstance();
  // Ends the run's instance: the context is disposed, the listeners removed, the lists emptied.
  // The next getInstance() makes a new one (tests, and a second program in one process).
  static void releaseInstance();

  // Throws SingletonError when an instance exists; getInstance() is the way to make one.
  explicit SmartAds(Environment environment);
  ~SmartAds() override;

  bool isSupported() const;
  const std::string& version() const { return _environment.version; }

  void setLogEnabled(bool enabled);
  void setUILocked(bool locked);

  // Each returns null when not supported (or when the native side gives no identifier).
  std::shared_ptr<SmartBanner> createBanner(const std::vector<std::string>& adUnits, const std::string& bannerSize,
                                            std::int32_t refreshIntervalMs);
  std::shared_ptr<SmartInterstitial> createEventBasedInterstitial(const std::vector<std::string>& adUnits,
                                                                  std::int32_t numEventsToTrigger = 10,
                                                                  const std::string& identifier = "");
  std::shared_ptr<SmartInterstitial> createTimeBasedInterstitial(const std::vector<std::string>& adUnits,
                                                                 std::int32_t exhibitionIntervalMs,
                                                                 const std::string& identifier = "");
  std::shared_ptr<SmartFullscreenAd> createEventBasedFullscreenAd(const std::vector<std::string>& adUnits,
                                                                  std::int32_t numEventsToTrigger = 10,
                                                                  bool stretched = true,
                                                                  const std::string& identifier = "");
  std::shared_ptr<SmartFullscreenAd> createTimeBasedFullscreenAd(const std::vector<std::string>& adUnits,
                                                                 std::int32_t exhibitionIntervalMs,
                                                                 bool stretched = true,
                                                                 const std::string& identifier = "");
  std::shared_ptr<MediumRectAd> createMediumRect(const std::vector<std::string>& adUnits);

  const std::vector<std::shared_ptr<SmartBanner>>& banners() const { return _banners; }
  const std::vector<std::shared_ptr<SmartInterstitial>>& interstitials() const { return _interstitials; }
  const std::vector<std::shared_ptr<SmartFullscreenAd>>& fullscreenAds() const { return _fullscreenAds; }
  const std::vector<std::shared_ptr<MediumRectAd>>& mediumRects() const { return _mediumRects; }

  // Delivers one status notice as the context's listener does (also for tests and fuzzing).
  void onStatus(const std::string& code, const std::string& level);

 private:
  // The identifier a create function answered, or none (and a log line) when it gave no integer.
  std::optional<std::int32_t> createdIdentifier(const std::string& function, const std::vector<nlohmann::json>& args);
  // Sends the create function and keeps the new ad at the end of its kind's list.
  template <typename Ad, typename... Extra>
  std::shared_ptr<Ad> create(std::vector<std::shared_ptr<Ad>>& list, const std::string& function,
                             const std::vector<nlohmann::json>& args, Extra&&... extra);
  template <typename Ad>
  bool deliver(const std::vector<std::shared_ptr<Ad>>& ads, const char* kindName, const StatusNotice& notice);
  void raiseOnApplication(const char* type);
  void shutDown();

  Environment _environment;
  std::shared_ptr<platform::native::ExtensionContext> _context;
  std::vector<std::shared_ptr<SmartBanner>> _banners;
  std::vector<std::shared_ptr<SmartInterstitial>> _interstitials;
  std::vector<std::shared_ptr<SmartFullscreenAd>> _fullscreenAds;
  std::vector<std::shared_ptr<MediumRectAd>> _mediumRects;
  int _statusListener = 0;
  std::uint64_t _activateListener = 0, _deactivateListener = 0;
  // Expires with the instance: listeners still queued in a delivery check it before using it.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace mobile::ads::ane
