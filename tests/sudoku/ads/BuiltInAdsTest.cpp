// With no network and nothing stored, the game's built-in advertising configuration is what the
// ad controller puts in force: its banner and its single-player match ads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mobile/ads/AdControllerFixture.h"
#include "sudoku/configuration/AndroidControllerConfig.h"
#include "sudoku/configuration/Const.h"

namespace {

using json = nlohmann::json;
using sudoku::configuration::AndroidControllerConfig;
using sudoku::configuration::ApplicationDescriptor;
using sudoku::configuration::Const;
using test_support::NativeCall;

// Supplies the tags that the built-in configuration reads from Const, whose state is shared and
// outlives a single test.
class BuiltInAds : public ads_test::AdControllerTest {
 protected:
  void SetUp() override {
    AdControllerTest::SetUp();
    ApplicationDescriptor descriptor;
    descriptor.bannerTags = {"builtin-banner-1", "builtin-banner-2"};
    descriptor.interstitialTags = {"builtin-full"};
    Const::init(descriptor);
  }
  void TearDown() override {
    AdControllerTest::TearDown();
    // Puts an empty descriptor back, so that these tags don't reach tests that run later.
    Const::init({});
  }
};

TEST_F(BuiltInAds, TheBannerRefreshesEveryMinuteAndTheMatchAdsAlwaysShow) {
  // The model is built here, after SetUp has placed the tags in Const.
  make(AndroidControllerConfig::defaultAdModel());
  ASSERT_TRUE(controller->initialized());
  // Both banner tags go into one call, and the minute is given in milliseconds.
  EXPECT_EQ(
      native->callsOf("createBanner"),
      (std::vector<NativeCall>{{"createBanner", {json({"builtin-banner-1", "builtin-banner-2"}), "banner", 60000}}}));
  // The order of creation matters: counted from 0, match start becomes interstitial 1 and match
  // end 2, the numbers shown at the end of this test.
  EXPECT_EQ(
      native->callsOf("createInterstitial"),
      (std::vector<NativeCall>{
          {"createInterstitial", {json({"builtin-full"}), "eventCount", 1000, "SINGLE_PLAYER_FULL_INGAME"}},
          {"createInterstitial", {json({"builtin-full"}), "eventCount", 2147483647, "SINGLE_PLAYER_FULL_MATCHSTART"}},
          {"createInterstitial", {json({"builtin-full"}), "eventCount", 2147483647, "SINGLE_PLAYER_FULL_MATCHEND"}}}));
  EXPECT_TRUE(log.has("[SmartAdController] MATCH START SP - probability100, size: INTERSTITIAL"));
  EXPECT_TRUE(log.has("[SmartAdController] MATCH END SP - probability100, size: INTERSTITIAL"));
  // The descriptor names no tags for these two, so they stay disabled although their settings are
  // active.
  EXPECT_TRUE(log.has("[SmartAdController] MATCH START MP - disabled (active: true, total tags: 0)"));
  EXPECT_TRUE(log.has("[SmartAdController] MEDIUM RECT - disabled (active: true, total tags: 0)"));
  EXPECT_EQ(controller->mediumRect(), nullptr);

  // Probability 100: even the highest draw shows them (interstitials 1 and 2).
  random.push({0.9999, 0.9999});
  // Drops the create calls checked above, so that only the shows are left to compare.
  native->clear();
  controller->showStartMatchFullbannerSP();
  controller->showEndMatchFullbannerSP();
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"showInterstitial", {1}}, {"showInterstitial", {2}}}));
}

}  // namespace
