#pragma once
// The one component through which the game shows ads: the bottom banner and the full-screen ads
// at the start and end of a match. Without the native ad extension every entry point does
// nothing.
//
// Still a shell: no ad extension is driven yet, so every entry point does nothing and the
// banner's room stays empty.

#include <string>

#include "mobile/ads/service/SmartAdModel.h"
#include "platform/context/Component.h"
#include "platform/core/Geometry.h"

namespace mobile::ads::controller {

class SmartAdController : public platform::context::Component {
 public:
  static constexpr const char* VERSION = "a145";

  SmartAdController(std::string applicationName, service::SmartAdModel fallbackModel, std::string bannerSize,
                    std::string bannerPosition, std::string mediumRectPosition = "middleCenter");

  void setVisibility(bool visible);
  void setPosition(double horizontalOffset, double verticalOffset, const std::string& bannerPosition = "");
  void showStartMatchFullbannerSP();
  void showEndMatchFullbannerSP();
  platform::Rect getBannerSize() const;

  bool supported() const { return _supported; }
  const std::string& applicationName() const { return _applicationName; }
  const service::SmartAdModel& fallbackModel() const { return _fallbackModel; }
  const std::string& bannerSize() const { return _bannerSize; }
  const std::string& bannerPosition() const { return _bannerPosition; }
  const std::string& mediumRectPosition() const { return _mediumRectPosition; }

 private:
  std::string _applicationName;
  service::SmartAdModel _fallbackModel;
  std::string _bannerSize, _bannerPosition, _mediumRectPosition;
  bool _supported = false;
};

}  // namespace mobile::ads::controller
