#pragma once
// A 300 x 250 ad presented on its own screen, stretched over it or not: "…FullscreenAd"
// functions of the native side.

#include "mobile/ads/ane/IFullscreenAd.h"

namespace mobile::ads::ane {

class SmartFullscreenAd : public IFullscreenAd {
 public:
  using IFullscreenAd::IFullscreenAd;

  void registerEventAndTryToShow() override;                          // "registerEventAndTryToShowFullscreenAd"
  void setExhibitionInterval(std::int32_t milliseconds) override;     // "setExhibitionIntervalForFullscreenAd"
  void setExhibitionEventCount(std::int32_t count) override;          // "setExhibitionEventCountForFullscreenAd"
  void show() override;                                               // "showFullscreenAd"
  void pause() override;                                              // "pauseFullscreenAd"
  void resume() override;                                             // "resumeFullscreenAd"
  void destroy() override;                                            // "destroyFullscreenAd"
  void setAdUnits(const std::vector<std::string>& adUnits) override;  // "setAdUnitsForFullscreenAd"
};

}  // namespace mobile::ads::ane
