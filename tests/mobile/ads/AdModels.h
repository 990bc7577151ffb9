#pragma once
// Models for the advertising tests.

#include <vector>

#include "mobile/ads/service/SmartAdModel.h"

namespace ads_test {

// Every field away from its default, each with a value of its own.
inline mobile::ads::service::SmartAdModel everyFieldSet() {
  using mobile::ads::service::BannerAttributeConfig;
  using mobile::ads::service::SmartAdModel;
  SmartAdModel m;
  m.setBannerTagsInGameSP({"sp-a", "sp-b"});
  m.setBannerTimeInGameSP(31);
  m.setBannerActiveInGameSP(false);
  m.setBannerTagsInGameMP({"mp-a"});
  m.setBannerTimeInGameMP(32);
  m.setBannerActiveInGameMP(false);
  m.setBannerTagsMenu({"menu-a", "menu-b", "menu-c"});
  m.setBannerTimeMenu(33);
  m.setBannerActiveMenu(false);
  m.setFullBannerTags({"full-a"});
  m.setFullBannerType("TOTAL_ITERATIONS");
  m.setFullBannerValue(34);
  m.setFullBannerSize("SIZE_300_x_250");
  m.setFullBannerActive(false);
  int n = 40;
  for (const SmartAdModel::Match which : SmartAdModel::MATCHES) {
    SmartAdModel::MatchInterstitial match;
    match.tags = {"match-" + std::to_string(n), "match-" + std::to_string(n + 1)};
    match.size = n % 20 == 0 ? "INTERSTITIAL" : "SIZE_300_x_250";
    match.probability = n + 2;
    match.blockingProbability = n + 3;
    match.blockingTime = 1'000'000'000 + n;  // beyond AMF 3's 29-bit integers
    match.active = false;
    m.setMatchInterstitial(which, std::move(match));
    n += 10;
  }
  m.setMediumRectTags({"rect-a"});
  m.setMediumRectProbability(-5);
  m.setMediumRectActive(false);
  m.setParameters({"PT", std::vector<BannerAttributeConfig>{{"1", "fullscreen_fat_finger", "guard"},
                                                            {"35", "fullscreen_fat_finger_click_probability", ""}}});
  m.setVersion(77);
  m.setIntranetEnvironmentIsQA(true);
  return m;
}

}  // namespace ads_test
