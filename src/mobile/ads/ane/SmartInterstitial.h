#pragma once
// A full-screen interstitial: "…Interstitial" functions of the native side.

#include "mobile/ads/ane/IFullscreenAd.h"

namespace mobile::ads::ane {

class SmartInterstitial : public IFullscreenAd {
 public:
  using IFullscreenAd::IFullscreenAd;

  void registerEventAndTryToShow() override;                          // "registerEventAndTryToShow"
  void setExhibitionInterval(std::int32_t milliseconds) override;     // "setExhibitionInterval"
  void setExhibitionEventCount(std::int32_t count) override;          // "setExhibitionEventCount"
  void show() override;                                               // "showInterstitial"
  void pause() override;                                              // "pauseInterstitial"
  void resume() override;                                             // "resumeInterstitial"
  void destroy() override;                                            // "destroyInterstitial"
  void setAdUnits(const std::vector<std::string>& adUnits) override;  // "setAdUnitsForInterstitial"
};

}  // namespace mobile::ads::ane
