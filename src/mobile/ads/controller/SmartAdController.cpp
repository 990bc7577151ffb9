#include "mobile/ads/controller/SmartAdController.h"

#include "mobile/ads/events/SmartAdServiceEvent.h"
#include "mobile/util/BannerUtils.h"
#include "mobile/util/Logger.h"
#include "platform/core/Log.h"

namespace mobile::ads::controller {
namespace {
constexpr const char* kTag = "SmartAdController";
}

SmartAdController::SmartAdController(ServiceAccess access, std::string applicationName,
                                     service::SmartAdModel fallbackModel, std::string bannerSize,
                                     std::string bannerPosition, std::string mediumRectPosition)
    : _applicationName(std::move(applicationName)),
      _fallbackModel(std::move(fallbackModel)),
      _bannerSize(std::move(bannerSize)),
      _bannerPosition(std::move(bannerPosition)),
      _mediumRectPosition(std::move(mediumRectPosition)) {
  util::Logger::df(kTag, std::string("build: ") + VERSION);
  util::Logger::df(kTag, "app version: " + access.appVersion);
  util::Logger::d(kTag, "init");
  platform::log::info(kTag, std::string("isSupported: ") + (_supported ? "true" : "false"));
  platform::log::info(kTag, "creating service");
  _service = std::make_unique<service::SmartAdService>(_applicationName, access.appVersion, access.http, access.storage,
                                                       std::move(access.server), std::move(access.preferredLanguages),
                                                       access.options);
  _service->addEventListener(events::SmartAdServiceEvent::TAG_RECEIVED, [this](platform::scene::Event& event) {
    onConfiguration(static_cast<events::SmartAdServiceEvent&>(event).smartAdModel);
  });
  _service->initialize();
}

SmartAdController::~SmartAdController() = default;

void SmartAdController::onConfiguration(std::optional<service::SmartAdModel> received) {
  // Taken into force once: the service delivers one configuration per run.
  if (_initialized) return;
  _model = received ? std::move(received) : _fallbackModel;
  util::Logger::d(kTag, _model->intranetEnvironmentIsQA() ? "Environment is QA" : "Environment is PRODUCTION");
  _initialized = true;
  dispatchEventWith(platform::scene::events::COMPLETE);
}

void SmartAdController::setVisibility(bool visible) {
  if (!_supported) return;
  (void)visible;
}

void SmartAdController::setPosition(double horizontalOffset, double verticalOffset, const std::string& position) {
  if (!_supported) return;
  (void)horizontalOffset, (void)verticalOffset, (void)position;
}

void SmartAdController::showStartMatchFullbannerSP() {}
void SmartAdController::showEndMatchFullbannerSP() {}

platform::Rect SmartAdController::getBannerSize() const { return util::BannerUtils::getCurrentBannerSize(); }

}  // namespace mobile::ads::controller
