#include "mobile/ads/controller/SmartAdController.h"

#include "mobile/util/BannerUtils.h"

namespace mobile::ads::controller {

SmartAdController::SmartAdController(std::string applicationName, service::SmartAdModel fallbackModel,
                                     std::string bannerSize, std::string bannerPosition, std::string mediumRectPosition)
    : _applicationName(std::move(applicationName)),
      _fallbackModel(std::move(fallbackModel)),
      _bannerSize(std::move(bannerSize)),
      _bannerPosition(std::move(bannerPosition)),
      _mediumRectPosition(std::move(mediumRectPosition)) {}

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
