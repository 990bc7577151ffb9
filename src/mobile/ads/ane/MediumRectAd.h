#pragma once
// A 300 x 250 ad shown inside a screen: it loads in the background and is on screen only while
// enabled.

#include "mobile/ads/ane/AbstractSmartAd.h"

namespace mobile::ads::ane {

class MediumRectAd : public AbstractSmartAd {
 public:
  using AbstractSmartAd::AbstractSmartAd;

  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled);  // "setMediumRectEnabled"
  bool scale2x() const { return false; }

  void refresh();                                                     // "refreshMediumRect"
  void setPosition(const std::string& position);                      // "setPositionForMediumRect"
  void setOffset(std::int32_t horizontal, std::int32_t vertical);     // "setOffsetForMediumRect"
  void destroy() override;                                            // "destroyMediumRect"
  void setAdUnits(const std::vector<std::string>& adUnits) override;  // "setAdUnitsForMediumRect"

 private:
  bool _enabled = true;
};

}  // namespace mobile::ads::ane
