#pragma once
// The one component through which the game shows ads: the bottom banner, the full-screen ads
// at the start and end of a match, a medium rectangle, and the in-game full-screen ad with its
// schedule. Without a usable native ad extension every entry point does nothing.
//
// At construction it asks the configuration service for this run's advertising configuration
// and takes into force what arrives (the fresh or stored configuration, else the game's
// built-in one): the ad objects are created then, once, and "complete" is dispatched on itself.
//
// The in-game full-screen ad on the time criterion with the "fullscreen_fat_finger" attribute
// is timed here rather than by the native side: when its interval has passed it is shown at
// once or, by the configured probability, held back until the next counted game event. The
// time left of the interval survives the background (the application's deactivate and
// activate, which every full-screen exhibition raises too) and the end of the run, in
// "adconf.bin" in the private storage.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ads/ane/IFullscreenAd.h"
#include "mobile/ads/ane/MediumRectAd.h"
#include "mobile/ads/ane/SmartBanner.h"
#include "mobile/ads/controller/FatFingerRecord.h"
#include "mobile/ads/service/SmartAdModel.h"
#include "mobile/ads/service/SmartAdService.h"
#include "platform/app/WallTimers.h"
#include "platform/context/Component.h"
#include "platform/core/Geometry.h"
#include "platform/net/RequestOptions.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Stage.h"

namespace platform {
class UniformSource;
}
namespace platform::app {
class Application;
}
namespace platform::io {
class PrivateStorage;
}
namespace platform::net {
class HttpClient;
}

namespace mobile::ads::controller {

class SmartAdController : public platform::context::Component, public platform::scene::EventDispatcher {
 public:
  static constexpr const char* VERSION = "a145";

  // Identifiers the full-screen ads are created with.
  static constexpr const char* FULL_INGAME_SP = "SINGLE_PLAYER_FULL_INGAME";
  static constexpr const char* FULL_MATCHSTART_SP = "SINGLE_PLAYER_FULL_MATCHSTART";
  static constexpr const char* FULL_MATCHEND_SP = "SINGLE_PLAYER_FULL_MATCHEND";
  static constexpr const char* FULL_MATCHSTART_MP = "MULTI_PLAYER_FULL_MATCHSTART";
  static constexpr const char* FULL_MATCHEND_MP = "MULTI_PLAYER_FULL_MATCHEND";
  // Event counts the native side never reaches: such ads are shown only by an explicit show().
  static constexpr std::int32_t MATCH_EVENT_COUNT = 2147483647;
  static constexpr std::int32_t FAT_FINGER_EVENT_COUNT = 9999999;
  static constexpr const char* FAT_FINGER_ATTRIBUTE = "fullscreen_fat_finger";
  static constexpr const char* FAT_FINGER_PROBABILITY_ATTRIBUTE = "fullscreen_fat_finger_click_probability";

  // The run's services; all of them outlive the controller.
  struct ServiceAccess {
    platform::net::HttpClient& http;
    platform::io::PrivateStorage& storage;
    // Wall timers and wall clock of the fat-finger schedule, and its life cycle.
    platform::app::Application& application;
    platform::UniformSource& random;  // uniform in [0, 1)
    std::string server;               // empty: no server, the stored copy is used
    std::vector<std::string> preferredLanguages;
    std::string appVersion;
    platform::net::RequestOptions options = service::SmartAdService::defaultRequestOptions();
  };

  // `fallbackModel` none: without a configuration from the service no ads are shown this run.
  SmartAdController(ServiceAccess access, std::string applicationName,
                    std::optional<service::SmartAdModel> fallbackModel, std::string bannerSize,
                    std::string bannerPosition, std::string mediumRectPosition = "middleCenter");
  ~SmartAdController() override;

  // Hides the banner on cross-promotion shown and brings it back (and pauses and resumes the
  // in-game full-screen ad) when it is closed.
  void wire(platform::context::Wiring& wiring) override;

  // Shows or hides the banner; it stays loaded.
  void setVisibility(bool visible);
  // Remembered, and applied to the banner now when it exists and again whenever it receives an
  // ad. An empty position is remembered too: then only the offsets are applied.
  void setPosition(std::int32_t horizontalOffset, std::int32_t verticalOffset, const std::string& bannerPosition = "");
  void setMediumRectPosition(std::int32_t horizontalOffset, std::int32_t verticalOffset,
                             const std::string& bannerPosition = "");

  // Each shows its match ad with the configured probability.
  void showStartMatchFullbannerSP();
  void showEndMatchFullbannerSP();
  void showStartMatchFullbannerMP();
  void showEndMatchFullbannerMP();

  // True when the medium rectangle is put on screen (always when forced, once it has loaded).
  bool showMediumRect(bool forceExhibition = false);
  // Off screen, and a new one loaded for the next showing.
  void hideMediumRect();

  // The in-game full-screen ad.
  void pause();
  void resume();
  // Counts one game event: shows the ad when its interval is complete, else the native side
  // counts it.
  void registerEventAndTryToShow();
  void showFullbanner();
  // The game's switch of the in-game full-screen ad; switching it off and on makes a new ad.
  bool fullbannerEnabled() const { return _fullbannerEnabled; }
  void setFullbannerEnabled(bool enabled);

  platform::Rect getBannerSize() const;

  bool isSupported() const { return _supported; }
  bool supported() const { return _supported; }
  // A configuration has been taken into force.
  bool initialized() const { return _initialized; }
  // The configuration in force; none until it has arrived.
  const std::optional<service::SmartAdModel>& adModel() const { return _model; }
  const std::shared_ptr<ane::SmartBanner>& banner() const { return _banner; }
  const std::shared_ptr<ane::IFullscreenAd>& fullbanner() const { return _fullbanner; }
  const std::shared_ptr<ane::IFullscreenAd>& matchStartFullbanner() const { return _matchStartSP; }
  const std::shared_ptr<ane::IFullscreenAd>& matchEndFullbanner() const { return _matchEndSP; }
  const std::shared_ptr<ane::IFullscreenAd>& matchStartFullbannerMultiPlayer() const { return _matchStartMP; }
  const std::shared_ptr<ane::IFullscreenAd>& matchEndFullbannerMultiPlayer() const { return _matchEndMP; }
  const std::shared_ptr<ane::MediumRectAd>& mediumRect() const { return _mediumRect; }
  bool fatFingerEnabled() const { return _fatFinger; }
  std::int32_t fatFingerProbability() const { return _fatFingerProbability; }

  const std::string& applicationName() const { return _applicationName; }
  const std::optional<service::SmartAdModel>& fallbackModel() const { return _fallbackModel; }
  const std::string& bannerSize() const { return _bannerSize; }
  const std::string& bannerPosition() const { return _bannerPosition; }
  const std::string& mediumRectPosition() const { return _mediumRectPosition; }
  // The fat-finger record as last read or written.
  const FatFingerRecord& fatFingerRecord() const { return _record; }

 private:
  void onConfiguration(std::optional<service::SmartAdModel> received);
  void readAttributes();
  void configureBanner();
  void configureFullbanner();
  void configureMatchAds();
  void configureMediumRect();

  void createBanner(const std::vector<std::string>& adUnits, std::int32_t refreshIntervalMs);
  void applyBannerPosition();
  // The stage changed size: the banner is anchored again, made anew when another size fits.
  void onStageResized();
  void createMediumRect(const std::vector<std::string>& adUnits);
  std::shared_ptr<ane::IFullscreenAd> createMatchAd(service::SmartAdModel::Match which, const char* identifier);
  void showMatchAd(const std::shared_ptr<ane::IFullscreenAd>& ad, service::SmartAdModel::Match which,
                   const char* entryPoint);

  // Creates the in-game full-screen ad by the configured criterion (and the fat-finger timer).
  void initFullbanner();
  double intervalMs() const;
  double nowMs() const;
  void startTimer();
  void stopTimer();
  void onTimer();
  void onFullbannerDismissed();
  void onDeactivate();
  void onActivate();
  void listenToApplication();

  void readRecord();
  void writeRecord();

  // Whether a listener of this controller may still act (it can outlive the controller: the
  // facade keeps the ads).
  std::weak_ptr<bool> token() const { return _alive; }

  platform::io::PrivateStorage& _storage;
  platform::app::Application& _application;
  platform::UniformSource& _random;
  std::string _applicationName;
  std::optional<service::SmartAdModel> _fallbackModel;
  bool _supported = false;
  bool _initialized = false;
  std::optional<service::SmartAdModel> _model;
  std::unique_ptr<service::SmartAdService> _service;

  std::shared_ptr<ane::SmartBanner> _banner;
  std::string _bannerSize, _bannerPosition;
  std::int32_t _bannerHorizontalOffset = 0, _bannerVerticalOffset = 0;
  bool _bannerReceived = false;
  // What the banner was made with, for making it again in another size.
  std::vector<std::string> _bannerUnits;
  std::int32_t _bannerRefreshMs = 0;
  std::weak_ptr<platform::scene::Stage> _resizeStage;
  platform::scene::ListenerId _resizeListener = 0;

  std::shared_ptr<ane::MediumRectAd> _mediumRect;
  std::string _mediumRectPosition;
  std::int32_t _mediumRectHorizontalOffset = 0, _mediumRectVerticalOffset = 0;
  bool _mediumRectAvailable = false;

  std::shared_ptr<ane::IFullscreenAd> _matchStartSP, _matchEndSP, _matchStartMP, _matchEndMP;

  // The in-game full-screen schedule.
  std::shared_ptr<ane::IFullscreenAd> _fullbanner;
  bool _fullbannerEnabled = true;
  bool _fatFinger = false;
  std::int32_t _fatFingerProbability = 0;
  bool _timerExists = false;
  double _timerDelayMs = 0;
  platform::app::TimerId _timer = 0;  // 0: not running
  bool _intervalComplete = false;
  bool _showing = false;
  double _lastScheduling = 0;          // ms on the wall clock
  double _remainingForExhibition = 0;  // ms
  FatFingerRecord _record;
  bool _listeningToApplication = false;
  platform::scene::ListenerId _activateListener = 0, _deactivateListener = 0;

  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace mobile::ads::controller
