#pragma once
// A full-screen ad, shown by the native side on its own schedule (a count of events or a time
// interval) or at once by show(). Interstitials and 300 x 250 ads both answer it.

#include "mobile/ads/ane/AbstractSmartAd.h"

namespace mobile::ads::ane {

class IFullscreenAd : public AbstractSmartAd {
 public:
  using AbstractSmartAd::AbstractSmartAd;

  virtual void registerEventAndTryToShow() = 0;
  virtual void setExhibitionInterval(std::int32_t milliseconds) = 0;
  virtual void setExhibitionEventCount(std::int32_t count) = 0;
  virtual void show() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  void destroy() override = 0;
  void setAdUnits(const std::vector<std::string>& adUnits) override = 0;
};

}  // namespace mobile::ads::ane
