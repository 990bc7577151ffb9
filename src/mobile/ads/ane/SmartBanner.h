#pragma once
// A banner of the native side: loaded from its ad units, refreshed on its interval, shown or
// hidden by `enabled` (it stays loaded), placed at an anchor with offsets.

#include "mobile/ads/ane/AbstractSmartAd.h"

namespace mobile::ads::ane {

class SmartBanner : public AbstractSmartAd {
 public:
  // `deviceMaker` decides whether scale2x is available (only on iOS).
  SmartBanner(std::shared_ptr<platform::native::ExtensionContext> context, std::int32_t identifier,
              std::string deviceMaker);

  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled);  // "setBannerEnabled"
  bool scale2x() const { return _scale2x; }
  void setScale2x(bool scale2x);  // "scaleBanner" with 2 or 1; iOS only

  void refresh();                                                     // "refreshBanner"
  void setPosition(const std::string& position);                      // "setPosition"
  void setOffset(std::int32_t horizontal, std::int32_t vertical);     // "setOffset"
  void destroy() override;                                            // "destroyBanner"
  void setAdUnits(const std::vector<std::string>& adUnits) override;  // "setAdUnitsForBanner"

 private:
  std::string _deviceMaker;
  bool _enabled = true;
  bool _scale2x = false;
};

}  // namespace mobile::ads::ane
