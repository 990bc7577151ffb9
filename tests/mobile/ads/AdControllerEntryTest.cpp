// The ad controller's ads and entry points, driven through the real facade over a recording
// native side: what it creates from a configuration, what each entry point sends, and that
// nothing is sent without a usable extension.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "mobile/ads/AdControllerFixture.h"
#include "mobile/crosspromotion/events/CrosspromotionEvent.h"
#include "platform/context/Context.h"
#include "platform/scene/DisplayObjectContainer.h"

namespace {

using ads_test::AdControllerTest;
using ads_test::fatFingerAttributes;
using json = nlohmann::json;
using mobile::ads::service::SmartAdModel;
using test_support::NativeCall;

SmartAdModel bannerModel(std::vector<std::string> tags, int seconds) {
  SmartAdModel m;
  m.setBannerTagsInGameSP(std::move(tags));
  m.setBannerTimeInGameSP(seconds);
  return m;
}

using AdController = AdControllerTest;

TEST_F(AdController, CreatesTheBannerWithItsUnitsSizeAndRefreshInMilliseconds) {
  make(bannerModel({"ban-a", "ban-b"}, 45));
  ASSERT_TRUE(controller->initialized());
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setLogEnabled", {false}},
                                                {"createBanner", {json({"ban-a", "ban-b"}), "banner", 45000}},
                                                {"setBannerEnabled", {0, true}},
                                                {"setPosition", {0, "bottomCenter"}}}));
  ASSERT_NE(controller->banner(), nullptr);
  EXPECT_TRUE(log.has("[SmartAdController] BANNER INGAME SP - refresh time: 45"));
  EXPECT_TRUE(log.has("[SmartAdController]           ban-a"));
  EXPECT_TRUE(log.has("[SMARTAD]           Tempo : 45000"));
  EXPECT_TRUE(log.has("[SMARTAD]           Tags :  ban-a,ban-b"));
  // The match ads and the rest of the default model are switched on but have no units.
  EXPECT_TRUE(log.has("[SmartAdController] MATCH START SP - disabled (active: true, total tags: 0)"));
  EXPECT_TRUE(log.has("[SmartAdController] FULL INGAME SP - disabled (active: true, total tags: 0)"));
  EXPECT_TRUE(log.has("[SmartAdController] MEDIUM RECT - disabled (active: true, total tags: 0)"));
  EXPECT_EQ(controller->matchStartFullbanner(), nullptr);
}

TEST_F(AdController, ABannerSwitchedOnWithoutUnitsIsNotCreated) {
  SmartAdModel m = bannerModel({}, 60);
  m.setBannerActiveInGameSP(true);
  make(m);
  EXPECT_TRUE(log.has("[SmartAdController] BANNER INGAME SP - disabled (active: true, total tags: 0)"));
  EXPECT_EQ(countOf("createBanner"), 0);
  EXPECT_EQ(controller->banner(), nullptr);
  // The entry points find no banner and send nothing.
  native->clear();
  controller->setVisibility(true);
  controller->setPosition(3, 4, "topLeft");
  EXPECT_TRUE(adCalls().empty());
}

TEST_F(AdController, ABannerSwitchedOffIsNotCreatedEvenWithUnits) {
  SmartAdModel m = bannerModel({"ban-a"}, 60);
  m.setBannerActiveInGameSP(false);
  make(m);
  EXPECT_TRUE(log.has("[SmartAdController] BANNER INGAME SP - disabled (active: false, total tags: 1)"));
  EXPECT_EQ(countOf("createBanner"), 0);
}

TEST_F(AdController, EveryBannerEventHasItsLogLine) {
  make(bannerModel({"ban-a"}, 60));
  struct Case {
    const char* code;
    const char* level;
    const char* line;
  };
  const Case cases[] = {
      {"banner_onNoFill", "0_0",
       "[SmartAdController] NO FILL - BANNER INGAME SP (event type: noFill, error code: null, "
       "adIdentifier: 0"},
      {"banner_onFailedToReceiveAd", "0_1_2",
       "[SmartAdController] Failed to receive ad - BANNER INGAME SP = (event type: failedToReceiveAd, error code: 2, "
       "adIdentifier: 0"},
      {"banner_onLeaveApplication", "0_0",
       "[SmartAdController] BANNER INGAME SP - Leaving application - banner touched (event type: leaveApplication, "
       "error code: null, adIdentifier: 0"},
      {"banner_onReceivedAd", "0_0",
       "[SmartAdController] Ad received - BANNER INGAME SP (event type: receivedAd, error code: null, "
       "adIdentifier: 0"},
  };
  for (const Case& c : cases) {
    log.clear();
    notify(c.code, c.level);
    EXPECT_EQ(log.count(c.line), 1) << c.code;
    const bool left = std::string(c.code) == "banner_onLeaveApplication";
    EXPECT_EQ(log.count("[SMARTAD] #leaveApplication - null adIdentifier: 0"), left ? 1 : 0) << c.code;
  }
}

TEST_F(AdController, AReceivedBannerIsPlacedWhereTheScreensAskedAndIsOnScreenUntilHidden) {
  make(bannerModel({"ban-a"}, 60));
  controller->setPosition(5, -8, "topCenter");
  EXPECT_FALSE(mobile::util::BannerPresence::onScreen());
  native->clear();
  notify("banner_onReceivedAd", "0_0");
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setPosition", {0, "topCenter"}}, {"setOffset", {0, 5, -8}}}));
  EXPECT_TRUE(mobile::util::BannerPresence::onScreen());

  native->clear();
  controller->setVisibility(false);
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setBannerEnabled", {0, false}}}));
  EXPECT_FALSE(mobile::util::BannerPresence::onScreen());
  // A refresh that arrives while hidden does not put it back on screen.
  notify("banner_onReceivedAd", "0_0");
  EXPECT_FALSE(mobile::util::BannerPresence::onScreen());
  controller->setVisibility(true);
  EXPECT_TRUE(mobile::util::BannerPresence::onScreen());
  // A failed refresh keeps the last ad on screen.
  notify("banner_onFailedToReceiveAd", "0_0_2");
  EXPECT_TRUE(mobile::util::BannerPresence::onScreen());
}

TEST_F(AdController, ABannerThatNeverReceivedAnAdIsNotOnScreenWhenShown) {
  make(bannerModel({"ban-a"}, 60));
  controller->setVisibility(false);
  controller->setVisibility(true);
  EXPECT_FALSE(mobile::util::BannerPresence::onScreen());
  notify("banner_onNoFill", "0_0");
  EXPECT_FALSE(mobile::util::BannerPresence::onScreen());
}

TEST_F(AdController, SetPositionSendsANonEmptyPositionThenTheOffsets) {
  make(bannerModel({"ban-a"}, 60));
  native->clear();
  controller->setPosition(0, 0, "bottomCenter");
  controller->setPosition(12, 34, "");
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setPosition", {0, "bottomCenter"}},
                                                {"setOffset", {0, 0, 0}},
                                                {"setOffset", {0, 12, 34}}}));
}

// The configuration arrives from the network after the screens have placed the banner.
TEST_F(AdController, AnEmptyPositionAskedBeforeTheBannerExistsAppliesOnlyTheOffsets) {
  server = std::make_unique<test_support::MakerServerProcess>();
  server->setFault("/site/mobile/configuration/v2", "status:500");
  make(bannerModel({"ban-a"}, 60), server->url());
  controller->setPosition(0, 0, "");
  EXPECT_EQ(countOf("createBanner"), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!controller->initialized() && std::chrono::steady_clock::now() < deadline) {
    http.poll();
    http.waitForActivity(20);
  }
  ASSERT_TRUE(controller->initialized());
  ASSERT_EQ(countOf("createBanner"), 1);
  EXPECT_EQ(countOf("setPosition"), 0);
  native->clear();
  notify("banner_onReceivedAd", "0_0");
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setOffset", {0, 0, 0}}}));
}

SmartAdModel matchModel() {
  SmartAdModel m;
  SmartAdModel::MatchInterstitial start{{"start-a", "start-b"}, "INTERSTITIAL", 100, 0, 0, true};
  SmartAdModel::MatchInterstitial end{{"end-a"}, "SIZE_300_x_250", 100, 0, 0, true};
  SmartAdModel::MatchInterstitial startMP{{"smp"}, "SIZE_300_x_250_STRETCHED", 100, 0, 0, true};
  SmartAdModel::MatchInterstitial endMP{{"emp"}, "INTERSTITIAL", 100, 0, 0, false};
  m.setMatchInterstitial(SmartAdModel::Match::StartSP, start);
  m.setMatchInterstitial(SmartAdModel::Match::EndSP, end);
  m.setMatchInterstitial(SmartAdModel::Match::StartMP, startMP);
  m.setMatchInterstitial(SmartAdModel::Match::EndMP, endMP);
  return m;
}

TEST_F(AdController, MatchAdsAreCreatedByTheirSizeWithANeverReachedEventCount) {
  make(matchModel());
  EXPECT_EQ(native->callsOf("createInterstitial"),
            (std::vector<NativeCall>{
                {"createInterstitial",
                 {json({"start-a", "start-b"}), "eventCount", 2147483647, "SINGLE_PLAYER_FULL_MATCHSTART"}}}));
  EXPECT_EQ(
      native->callsOf("createFullscreenAd"),
      (std::vector<NativeCall>{
          {"createFullscreenAd", {json({"end-a"}), "eventCount", 2147483647, false, "SINGLE_PLAYER_FULL_MATCHEND"}},
          {"createFullscreenAd", {json({"smp"}), "eventCount", 2147483647, true, "MULTI_PLAYER_FULL_MATCHSTART"}}}));
  EXPECT_NE(controller->matchStartFullbanner(), nullptr);
  EXPECT_NE(controller->matchEndFullbanner(), nullptr);
  EXPECT_NE(controller->matchStartFullbannerMultiPlayer(), nullptr);
  EXPECT_EQ(controller->matchEndFullbannerMultiPlayer(), nullptr);
  EXPECT_TRUE(log.has("[SmartAdController] MATCH START SP - probability100, size: INTERSTITIAL"));
  EXPECT_TRUE(log.has("[SmartAdController] MATCH END SP - probability100, size: SIZE_300_x_250"));
  EXPECT_TRUE(log.has("[SmartAdController] MATCH START MP - probability100, size: SIZE_300_x_250_STRETCHED"));
  EXPECT_TRUE(log.has("[SmartAdController] MATCH END MP - disabled (active: false, total tags: 1)"));

  // Each entry point shows its own ad.
  random.push({0.2, 0.2, 0.2});
  native->clear();
  controller->showStartMatchFullbannerSP();
  controller->showEndMatchFullbannerSP();
  controller->showStartMatchFullbannerMP();
  controller->showEndMatchFullbannerMP();  // no ad: nothing drawn, nothing sent
  EXPECT_EQ(adCalls(),
            (std::vector<NativeCall>{{"showInterstitial", {0}}, {"showFullscreenAd", {0}}, {"showFullscreenAd", {1}}}));
  EXPECT_EQ(random.drawn(), 3);

  // Their notices have log lines naming them.
  notify("interstitial_onReceivedAd", "0_0");
  notify("fullscreenAd_onNoFill", "1_0");
  EXPECT_TRUE(log.has("[SmartAdController] onReceivedAd: SINGLE_PLAYER_FULL_MATCHSTART"));
  EXPECT_TRUE(log.has("[SmartAdController] onNoFill: MULTI_PLAYER_FULL_MATCHSTART"));
}

TEST_F(AdController, AMatchAdOfAnUnknownSizeIsNotCreated) {
  SmartAdModel m;
  m.setMatchInterstitial(SmartAdModel::Match::StartSP, {{"start-a"}, "interstitial", 100, 0, 0, true});
  make(m);
  EXPECT_EQ(controller->matchStartFullbanner(), nullptr);
  EXPECT_EQ(countOf("createInterstitial") + countOf("createFullscreenAd"), 0);
  controller->showStartMatchFullbannerSP();
  EXPECT_EQ(random.drawn(), 0);
}

TEST_F(AdController, AMatchProbabilityOf50ShowsForDrawsUpToOneHalf) {
  SmartAdModel m;
  m.setMatchInterstitial(SmartAdModel::Match::StartSP, {{"start-a"}, "INTERSTITIAL", 50, 0, 0, true});
  make(m);
  struct Case {
    double draw;
    bool shown;
    const char* result;
  };
  const Case cases[] = {{0.0, true, "0"},      {0.25, true, "25"},  {0.5, true, "50"},
                        {0.5001, false, "50"}, {0.75, false, "75"}, {0.9999, false, "99"}};
  for (const Case& c : cases) {
    native->clear();
    log.clear();
    random.push({c.draw});
    controller->showStartMatchFullbannerSP();
    EXPECT_EQ(countOf("showInterstitial"), c.shown ? 1 : 0) << c.draw;
    EXPECT_TRUE(
        log.has(std::string("[SmartAdController] showStartMatchFullbannerSP - probability: 50, result: ") + c.result))
        << c.draw;
  }
}

TEST_F(AdController, MatchProbabilitiesOf100And0) {
  SmartAdModel m;
  m.setMatchInterstitial(SmartAdModel::Match::EndSP, {{"end-a"}, "INTERSTITIAL", 100, 0, 0, true});
  m.setMatchInterstitial(SmartAdModel::Match::EndMP, {{"end-b"}, "INTERSTITIAL", 0, 0, 0, true});
  make(m);
  random.push({0.9999, 0.0001});
  native->clear();
  controller->showEndMatchFullbannerSP();  // interstitial 0, 100 %
  controller->showEndMatchFullbannerMP();  // interstitial 1, 0 %
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"showInterstitial", {0}}}));
  EXPECT_TRUE(log.has("[SmartAdController] showEndMatchFullbannerMP - probability: 0, result: 0"));
}

SmartAdModel mediumRectModel(int probability) {
  SmartAdModel m;
  m.setMediumRectTags({"rect-a"});
  m.setMediumRectProbability(probability);
  return m;
}

TEST_F(AdController, AMediumRectangleIsShownOnlyOnceLoaded) {
  make(mediumRectModel(0));
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setLogEnabled", {false}},
                                                {"createMediumRect", {json({"rect-a"})}},
                                                {"setPositionForMediumRect", {0, "middleCenter"}}}));
  EXPECT_TRUE(log.has("[SmartAdController] MEDIUM RECT - probability: 0"));
  native->clear();
  // Not loaded: even forced it stays off screen, and a new ad is asked for.
  EXPECT_FALSE(controller->showMediumRect(true));
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"refreshMediumRect", {0}}}));
  EXPECT_TRUE(log.has("[SmartAdController] showMediumRect - ad not loaded, will not show"));
  EXPECT_EQ(random.drawn(), 0);

  notify("mediumRectAd_onReceivedAd", "0_0");
  EXPECT_TRUE(
      log.has("[SmartAdController] Ad received - MEDIUM RECT (event type: receivedAd, error code: null, "
              "adIdentifier: 0"));
  native->clear();
  random.push({0.75, 0.75});
  EXPECT_TRUE(controller->showMediumRect(true));
  EXPECT_TRUE(log.has("[SmartAdController] showMediumRect - probability: 0, result: 75, force exhibition: true"));
  EXPECT_FALSE(controller->showMediumRect(false));
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setMediumRectEnabled", {0, true}}}));

  native->clear();
  controller->hideMediumRect();
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setMediumRectEnabled", {0, false}}, {"refreshMediumRect", {0}}}));
}

TEST_F(AdController, AMediumRectangleShowsByItsProbability) {
  make(mediumRectModel(40));
  notify("mediumRectAd_onReceivedAd", "0_0");
  random.push({0.4, 0.41});
  EXPECT_TRUE(controller->showMediumRect());
  EXPECT_FALSE(controller->showMediumRect());
}

TEST_F(AdController, TheMediumRectanglePositionIsRememberedAndSent) {
  make(mediumRectModel(100));
  native->clear();
  controller->setMediumRectPosition(4, 2, "topRight");
  controller->setMediumRectPosition(1, 1);
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setPositionForMediumRect", {0, "topRight"}},
                                                {"setOffsetForMediumRect", {0, 4, 2}},
                                                {"setOffsetForMediumRect", {0, 1, 1}}}));
}

TEST_F(AdController, AQAConfigurationSwitchesTheNativeLoggingOn) {
  SmartAdModel m;
  m.setIntranetEnvironmentIsQA(true);
  make(m);
  EXPECT_EQ(native->callsOf("setLogEnabled"),
            (std::vector<NativeCall>{{"setLogEnabled", {false}}, {"setLogEnabled", {true}}}));
  EXPECT_TRUE(log.has("[SmartAdController] Environment is QA"));
}

TEST_F(AdController, WithoutAnyConfigurationNoAdsAreShownThisRun) {
  make(std::nullopt);
  EXPECT_FALSE(controller->initialized());
  EXPECT_FALSE(controller->adModel().has_value());
  EXPECT_TRUE(log.has("[SmartAdController] DEFAULT CONFIGURATION NOT FOUND!"));
  EXPECT_EQ(adFunctions(), (std::vector<std::string>{"setLogEnabled"}));
}

TEST_F(AdController, FatFingerAttributesAreReadAsIntegersTheLastOneWinning) {
  struct Case {
    std::vector<std::string> values;  // fat finger, probability, and again
    bool fatFinger;
    int probability;
  };
  const Case cases[] = {{{"1", "35"}, true, 35},           {{"0", "35"}, false, 35},  {{"2", "x"}, false, 0},
                        {{"1", "35", "0", "7"}, false, 7}, {{"01", "12%"}, true, 12}, {{"yes", ""}, false, 0}};
  for (const Case& c : cases) {
    SetUp();
    log.clear();
    std::vector<mobile::ads::service::BannerAttributeConfig> attributes;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      attributes.push_back(
          {c.values[i],
           i % 2 == 0 ? SmartAdController::FAT_FINGER_ATTRIBUTE : SmartAdController::FAT_FINGER_PROBABILITY_ATTRIBUTE,
           ""});
    }
    SmartAdModel m;
    m.setParameters({"BR", attributes});
    make(m);
    EXPECT_EQ(controller->fatFingerEnabled(), c.fatFinger) << c.values[0];
    EXPECT_EQ(controller->fatFingerProbability(), c.probability) << c.values[1];
    EXPECT_TRUE(log.has("[SmartAdController] Parameters found in configuration"));
    EXPECT_TRUE(log.has("[SmartAdController] Attribute: fullscreen_fat_finger, value: " + c.values[0]));
    TearDown();
  }
}

TEST_F(AdController, CrossPromotionHidesTheBannerAndPausesTheInGameAdUntilItCloses) {
  SmartAdModel m = bannerModel({"ban-a"}, 60);
  m.setFullBannerTags({"full-a"});
  m.setFullBannerType("TOTAL_ITERATIONS");
  m.setFullBannerValue(5);
  m.setFullBannerSize("INTERSTITIAL");
  auto shared = std::shared_ptr<SmartAdController>(&make(m), [](SmartAdController*) {});
  platform::scene::Sprite root;
  platform::context::EventCatalog catalog;
  catalog.addPackage(
      {platform::context::eventClass<mobile::crosspromotion::events::CrosspromotionEvent>("CrosspromotionEvent")});
  platform::context::Context context(root, catalog, [](const platform::scene::DisplayObject&) { return false; });
  context.add(shared);
  context.start();

  using mobile::crosspromotion::events::CrosspromotionEvent;
  native->clear();
  CrosspromotionEvent showed(CrosspromotionEvent::SHOWED);
  context.dispatcher().dispatchEvent(showed);
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setBannerEnabled", {0, false}}, {"pauseInterstitial", {0}}}));
  native->clear();
  CrosspromotionEvent closed(CrosspromotionEvent::CLOSED);
  context.dispatcher().dispatchEvent(closed);
  EXPECT_EQ(adCalls(), (std::vector<NativeCall>{{"setBannerEnabled", {0, true}}, {"resumeInterstitial", {0}}}));
}

// Everything switched on, with units.
SmartAdModel everyAd() {
  SmartAdModel m = matchModel();
  m.setBannerTagsInGameSP({"ban-a"});
  m.setBannerTimeInGameSP(60);
  m.setFullBannerTags({"full-a"});
  m.setFullBannerType("TIME_IN_SECONDS");
  m.setFullBannerValue(30);
  m.setFullBannerSize("INTERSTITIAL");
  m.setParameters({std::nullopt, fatFingerAttributes("1", "0")});
  m.setMediumRectTags({"rect-a"});
  return m;
}

class Unsupported : public AdControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Unsupported, NothingIsRequestedCreatedOrSent) {
  ads_test::resetAds();
  const bool x86WithContext = GetParam();
  useNative(x86WithContext ? "x86" : "arm64-v8a", x86WithContext);
  make(everyAd());
  EXPECT_FALSE(controller->isSupported());
  EXPECT_FALSE(controller->initialized());
  EXPECT_TRUE(log.has("[SmartAdController] isSupported: false"));
  EXPECT_FALSE(log.has("[SmartAdController] creating service"));

  controller->setVisibility(false);
  controller->setPosition(1, 2, "topLeft");
  controller->setMediumRectPosition(1, 2, "topLeft");
  controller->showStartMatchFullbannerSP();
  controller->showEndMatchFullbannerSP();
  controller->showStartMatchFullbannerMP();
  controller->showEndMatchFullbannerMP();
  EXPECT_FALSE(controller->showMediumRect(true));
  controller->hideMediumRect();
  controller->pause();
  controller->resume();
  controller->registerEventAndTryToShow();
  controller->showFullbanner();
  controller->setFullbannerEnabled(false);
  controller->setFullbannerEnabled(true);
  app.setActive(false);
  app.setActive(true);
  advance(3600);
  EXPECT_EQ(adFunctions(), std::vector<std::string>{});
  EXPECT_EQ(random.drawn(), 0);
  EXPECT_FALSE(mobile::util::BannerPresence::onScreen());
}

INSTANTIATE_TEST_SUITE_P(X86OrNoContext, Unsupported, ::testing::Bool());

}  // namespace
