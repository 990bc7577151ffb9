#pragma once
// The one component through which the game shows ads: the bottom banner and the full-screen ads
// at the start and end of a match. Without the native ad extension every entry point does
// nothing.
//
// At construction it asks the configuration service for this run's advertising configuration
// and takes into force what arrives (the fresh or stored configuration, else the game's
// built-in one), then dispatches "complete" on itself. No ad objects exist yet: the native ad
// extension is not driven, so the entry points do nothing and the banner's room stays empty.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ads/service/SmartAdModel.h"
#include "mobile/ads/service/SmartAdService.h"
#include "platform/context/Component.h"
#include "platform/core/Geometry.h"
#include "platform/net/RequestOptions.h"
#include "platform/scene/EventDispatcher.h"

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

  // What the configuration service needs; `http` and `storage` outlive the controller.
  struct ServiceAccess {
    platform::net::HttpClient& http;
    platform::io::PrivateStorage& storage;
    std::string server;  // empty: no server, the stored copy is used
    std::vector<std::string> preferredLanguages;
    std::string appVersion;
    platform::net::RequestOptions options = service::SmartAdService::defaultRequestOptions();
  };

  SmartAdController(ServiceAccess access, std::string applicationName, service::SmartAdModel fallbackModel,
                    std::string bannerSize, std::string bannerPosition,
                    std::string mediumRectPosition = "middleCenter");
  ~SmartAdController() override;

  void setVisibility(bool visible);
  void setPosition(double horizontalOffset, double verticalOffset, const std::string& bannerPosition = "");
  void showStartMatchFullbannerSP();
  void showEndMatchFullbannerSP();
  platform::Rect getBannerSize() const;

  bool supported() const { return _supported; }
  // A configuration has been taken into force.
  bool initialized() const { return _initialized; }
  // The configuration in force; none until it has arrived.
  const std::optional<service::SmartAdModel>& adModel() const { return _model; }
  const std::string& applicationName() const { return _applicationName; }
  const service::SmartAdModel& fallbackModel() const { return _fallbackModel; }
  const std::string& bannerSize() const { return _bannerSize; }
  const std::string& bannerPosition() const { return _bannerPosition; }
  const std::string& mediumRectPosition() const { return _mediumRectPosition; }

 private:
  void onConfiguration(std::optional<service::SmartAdModel> received);

  std::string _applicationName;
  service::SmartAdModel _fallbackModel;
  std::string _bannerSize, _bannerPosition, _mediumRectPosition;
  bool _supported = false;
  bool _initialized = false;
  std::optional<service::SmartAdModel> _model;
  std::unique_ptr<service::SmartAdService> _service;
};

}  // namespace mobile::ads::controller
