// The in-game full-screen ad: the three schedules, the fat-finger timer on the wall clock, its
// time carried over the background and across runs in "adconf.bin", and the game's switch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mobile/ads/AdControllerFixture.h"
#include "platform/codec/Amf3.h"
#include "platform/codec/Deflate.h"

namespace {

using ads_test::AdControllerTest;
using ads_test::fatFingerAttributes;
using json = nlohmann::json;
using mobile::ads::service::SmartAdModel;
using test_support::NativeCall;

class Schedule : public AdControllerTest {
 protected:
  int shows(int id = 0) const {
    int n = 0;
    for (const auto& call : native->callsOf("showFullscreenAd")) n += call.args == std::vector<json>{id} ? 1 : 0;
    return n;
  }
  void writeFile(const std::vector<std::uint8_t>& bytes) {
    test_support::TempFolder::writeFile(folder / FatFingerRecord::FILE_NAME, std::string(bytes.begin(), bytes.end()));
  }
  std::optional<double> savedRemaining() const {
    const auto record = savedRecord();
    return record ? record->fsRemaining : std::nullopt;
  }
  // The interval ends `seconds` from now and not half a second sooner: its end draws once.
  void expectDrawAfter(double seconds) {
    const int before = random.drawn();
    advance(seconds - 0.5);
    EXPECT_EQ(random.drawn(), before) << "drawn before the interval ended";
    advance(0.5);
    EXPECT_EQ(random.drawn(), before + 1) << "not drawn when the interval ended";
  }
  // The ad is shown `seconds` from now and not half a second sooner.
  void expectShownAfter(double seconds) {
    const int before = shows();
    advance(seconds - 0.5);
    EXPECT_EQ(shows(), before) << "shown before the interval ended";
    advance(0.5);
    EXPECT_EQ(shows(), before + 1) << "not shown when the interval ended";
  }
};

TEST_F(Schedule, TheFatFingerAdIsCreatedOnANeverReachedCountAndTimedHere) {
  make(fatFingerModel(60, 0));
  EXPECT_EQ(
      native->callsOf("createFullscreenAd"),
      (std::vector<NativeCall>{
          {"createFullscreenAd", {json({"full-unit"}), "eventCount", 9999999, false, "SINGLE_PLAYER_FULL_INGAME"}}}));
  EXPECT_TRUE(controller->fatFingerEnabled());
  EXPECT_TRUE(
      log.has("[SmartAdController] FULL INGAME SP - type: TIME_IN_SECONDS, size: SIZE_300_x_250, exhibition "
              "interval: 60, fat finger: true, fat finger probability: 0"));
  EXPECT_TRUE(log.has("[SmartAdController]           full-unit"));
  EXPECT_TRUE(log.has("[SmartAdController] READING: 0"));
  EXPECT_TRUE(log.has(
      "[SmartAdController] Fullscreen banner - fat finger enabled - remaining time for next exhibition: 60000"));
}

// When the interval ends the ad is shown at once unless the draw falls within the probability:
// then it waits for the next counted event.
TEST_F(Schedule, AtTheEndOfTheIntervalTheDrawDecidesBetweenNowAndTheNextEvent) {
  struct Case {
    int probability;
    double draw;  // in [0, 1): the value logged is 100 times it
    bool immediately;
    const char* value;
  };
  // Draws whose hundredfold is exact, so that the logged value can be compared.
  const Case cases[] = {{0, 0.25, true, "25"},
                        {0, 0.0, false, "0"},
                        {100, 0.875, false, "87.5"},
                        {25, 0.25, false, "25"},
                        {25, 0.2509765625, true, "25.09765625"},
                        {50, 0.75, true, "75"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "probability " << c.probability << ", draw " << c.draw);
    SetUp();
    log.clear();
    make(fatFingerModel(60, c.probability));
    random.push({c.draw});
    advance(59.5);
    EXPECT_EQ(random.drawn(), 0);
    EXPECT_EQ(shows(), 0);
    advance(0.5);
    EXPECT_EQ(random.drawn(), 1);
    EXPECT_TRUE(log.has("[SmartAdController] Fullscreen exhibition interval reached - probability: " +
                        std::to_string(c.probability) + ", value: " + c.value));
    EXPECT_EQ(shows(), c.immediately ? 1 : 0);
    EXPECT_TRUE(log.has(c.immediately ? "[SmartAdController] Fullscreen will show immediately"
                                      : "[SmartAdController] Fullscreen will show on next event"));
    controller->registerEventAndTryToShow();
    if (c.immediately) {
      // The interval was not held back: the event is only counted by the native side.
      EXPECT_EQ(shows(), 1);
      EXPECT_EQ(countOf("registerEventAndTryToShowFullscreenAd"), 1);
    } else {
      EXPECT_EQ(shows(), 1);
      EXPECT_EQ(countOf("registerEventAndTryToShowFullscreenAd"), 0);
    }
    // The timer is one-shot: nothing more until an exhibition is dismissed.
    advance(600);
    EXPECT_EQ(random.drawn(), 1);
    endRun();
  }
}

TEST_F(Schedule, AHeldBackAdIsTriedAtEveryEventUntilAnExhibitionIsDismissed) {
  make(fatFingerModel(60, 100));
  random.push({0.5});
  advance(60);
  controller->registerEventAndTryToShow();
  controller->registerEventAndTryToShow();  // no ad was loaded: tried again
  EXPECT_EQ(shows(), 2);
  notify("fullscreenAd_onPresentScreen", "0_0");
  notify("fullscreenAd_onDismissScreen", "0_0");
  controller->registerEventAndTryToShow();
  EXPECT_EQ(shows(), 2);
  EXPECT_EQ(countOf("registerEventAndTryToShowFullscreenAd"), 1);
  // The dismissal started a whole interval.
  random.push({0.5});
  expectDrawAfter(60);
}

TEST_F(Schedule, TheBackgroundStopsTheTimerAndKeepsTheTimeLeft) {
  make(fatFingerModel(60, 0));
  advance(20);
  app.setActive(false);
  EXPECT_TRUE(log.has("[SmartAdController] onLostContext - Fullscreen remaining time: 40000 (with fat finger)"));
  EXPECT_EQ(savedRemaining(), 40000);
  // The wall clock runs on in the background; the interval does not.
  advance(300);
  EXPECT_EQ(random.drawn(), 0);
  app.setActive(true);
  EXPECT_TRUE(log.has("[SmartAdController] Fullscreen - Next exhibition: 40000 (with fat finger)"));
  random.push({0.5});
  expectShownAfter(40);
}

TEST_F(Schedule, BackAfterTheIntervalHasPassedStartsAWholeOne) {
  make(fatFingerModel(60, 100));
  random.push({0.5});
  advance(60);  // held back for the next event
  advance(5);
  app.setActive(false);
  EXPECT_EQ(savedRemaining(), -5000);
  app.setActive(true);
  random.push({0.5});
  expectDrawAfter(60);
}

TEST_F(Schedule, TheTimeLeftWhenTheRunEndsIsTheNextRunsFirstInterval) {
  make(fatFingerModel(60, 0));
  advance(20);
  app.setActive(false);  // the program quits through a deactivation
  endRun();
  EXPECT_EQ(savedRemaining(), 40000);

  app.setActive(true);
  useNative("arm64-v8a");
  log.clear();
  make(fatFingerModel(60, 0));
  EXPECT_TRUE(log.has("[SmartAdController] READING: 40000"));
  EXPECT_TRUE(log.has(
      "[SmartAdController] Fullscreen banner - fat finger enabled - remaining time for next exhibition: 40000"));
  // What an earlier run spent of the interval counts as spent: 10 s on, 30 s are left.
  advance(10);
  app.setActive(false);
  EXPECT_EQ(savedRemaining(), 30000);
  app.setActive(true);
  random.push({0.5});
  expectShownAfter(30);
}

TEST_F(Schedule, AStoredTimeOfZeroOrLessGivesAWholeInterval) {
  for (const double stored : {0.0, -2500.0}) {
    SCOPED_TRACE(stored);
    SetUp();
    writeFile(FatFingerRecord{stored}.encode());
    make(fatFingerModel(60, 0));
    random.push({0.5});
    expectShownAfter(60);
    endRun();
  }
}

TEST_F(Schedule, TheBackgroundDuringAnExhibitionKeepsNothingAndTheDismissalStartsAWholeInterval) {
  make(fatFingerModel(60, 0));
  advance(20);
  controller->showFullbanner();
  EXPECT_EQ(shows(), 1);
  // The exhibition itself raises the deactivation first: the time left then is kept.
  notify("fullscreenAd_onPresentScreen", "0_0");
  EXPECT_EQ(savedRemaining(), 40000);
  advance(5);
  app.setActive(false);
  EXPECT_TRUE(log.has("[SmartAdController] onLostContext - Fullscreen remaining time: 0 (with fat finger)"));
  EXPECT_EQ(savedRemaining(), 0);
  advance(100);
  app.setActive(true);  // still on screen: the timer stays stopped
  advance(100);
  EXPECT_EQ(random.drawn(), 0);
  notify("fullscreenAd_onDismissScreen", "0_0");
  random.push({0.5});
  expectDrawAfter(60);
  EXPECT_EQ(shows(), 2);
}

TEST_F(Schedule, SwitchingTheAdOffAndOnMakesANewAdAndANewTimer) {
  make(fatFingerModel(60, 0));
  const auto first = controller->fullbanner();
  ASSERT_NE(first, nullptr);
  advance(30);
  controller->setFullbannerEnabled(false);
  EXPECT_FALSE(controller->fullbannerEnabled());
  EXPECT_EQ(controller->fullbanner(), nullptr);
  EXPECT_EQ(native->callsOf("destroyFullscreenAd"), (std::vector<NativeCall>{{"destroyFullscreenAd", {0}}}));
  EXPECT_TRUE(log.has("[SmartAdController] Full banner disabled"));
  // No timer any more: neither the interval nor the background does anything.
  advance(120);
  app.setActive(false);
  app.setActive(true);
  EXPECT_EQ(random.drawn(), 0);
  EXPECT_FALSE(log.contains("onLostContext"));
  controller->registerEventAndTryToShow();
  controller->showFullbanner();
  EXPECT_EQ(countOf("registerEventAndTryToShowFullscreenAd") + countOf("showFullscreenAd"), 0);

  controller->setFullbannerEnabled(true);
  EXPECT_TRUE(log.has("[SmartAdController] Full banner enabled"));
  EXPECT_EQ(countOf("createFullscreenAd"), 2);
  ASSERT_NE(controller->fullbanner(), nullptr);
  EXPECT_NE(controller->fullbanner(), first);
  EXPECT_EQ(controller->fullbanner()->identifier(), 1);
  random.push({0.5});
  advance(59.5);
  EXPECT_EQ(random.drawn(), 0);
  advance(0.5);
  EXPECT_EQ(shows(1), 1);
  EXPECT_EQ(shows(0), 0);
}

TEST_F(Schedule, SwitchedOffByTheGameBeforeTheConfigurationNoAdIsCreated) {
  make(std::nullopt);  // nothing in force
  controller->setFullbannerEnabled(false);
  controller->setFullbannerEnabled(true);
  EXPECT_EQ(countOf("createFullscreenAd"), 0);
  EXPECT_TRUE(controller->fullbannerEnabled());
}

TEST_F(Schedule, ThePlainTimeScheduleIsTheNativeSidesOwn) {
  SmartAdModel m = fatFingerModel(45, 0);
  m.setParameters({});
  make(m);
  EXPECT_FALSE(controller->fatFingerEnabled());
  EXPECT_EQ(
      native->callsOf("createFullscreenAd"),
      (std::vector<NativeCall>{
          {"createFullscreenAd", {json({"full-unit"}), "timeInterval", 45000, false, "SINGLE_PLAYER_FULL_INGAME"}}}));
  const auto written = savedRecord();
  advance(3600);
  app.setActive(false);
  app.setActive(true);
  EXPECT_EQ(random.drawn(), 0);
  EXPECT_FALSE(log.contains("onLostContext"));
  EXPECT_EQ(savedRecord(), written);
  controller->registerEventAndTryToShow();
  EXPECT_EQ(native->callsOf("registerEventAndTryToShowFullscreenAd"),
            (std::vector<NativeCall>{{"registerEventAndTryToShowFullscreenAd", {0}}}));
  notify("fullscreenAd_onReceivedAd", "0_0");
  EXPECT_TRUE(log.has("[SmartAdController] onReceivedAd: SINGLE_PLAYER_FULL_INGAME (type: TIME_IN_SECONDS)"));
}

TEST_F(Schedule, TheEventCountScheduleCountsOnTheNativeSide) {
  SmartAdModel m;
  m.setFullBannerTags({"full-a", "full-b"});
  m.setFullBannerType("TOTAL_ITERATIONS");
  m.setFullBannerValue(0);  // becomes 1
  m.setFullBannerSize("INTERSTITIAL");
  m.setParameters({std::nullopt, fatFingerAttributes("1", "0")});  // no effect on a count
  make(m);
  EXPECT_EQ(native->callsOf("createInterstitial"),
            (std::vector<NativeCall>{
                {"createInterstitial", {json({"full-a", "full-b"}), "eventCount", 1, "SINGLE_PLAYER_FULL_INGAME"}}}));
  EXPECT_TRUE(
      log.has("[SmartAdController] FULL INGAME SP - type: TOTAL_ITERATIONS, size: INTERSTITIAL, event count: 1"));
  controller->registerEventAndTryToShow();
  controller->showFullbanner();
  EXPECT_EQ(countOf("registerEventAndTryToShow"), 1);
  EXPECT_EQ(countOf("showInterstitial"), 1);
  advance(3600);
  EXPECT_EQ(random.drawn(), 0);
}

TEST_F(Schedule, DisabledAndUnitlessConfigurationsCreateNoAd) {
  struct Case {
    bool active;
    std::vector<std::string> tags;
    const char* line;
  };
  const Case cases[] = {
      {false, {"full-a"}, "[SmartAdController] FULL INGAME SP - disabled (active: false, total tags: 1)"},
      {true, {}, "[SmartAdController] FULL INGAME SP - disabled (active: true, total tags: 0)"}};
  for (const Case& c : cases) {
    SetUp();
    log.clear();
    SmartAdModel m = fatFingerModel(60, 0);
    m.setFullBannerActive(c.active);
    m.setFullBannerTags(c.tags);
    make(m);
    EXPECT_TRUE(log.has(c.line));
    EXPECT_EQ(controller->fullbanner(), nullptr);
    // The game's switch cannot create it either.
    controller->setFullbannerEnabled(false);
    controller->setFullbannerEnabled(true);
    EXPECT_EQ(countOf("createFullscreenAd"), 0);
    endRun();
  }
}

TEST_F(Schedule, AMissingFileIsCreatedWithAWholeInterval) {
  make(std::nullopt);
  EXPECT_TRUE(log.has("[SmartAdController] No previous fat finger save file, creating"));
  EXPECT_EQ(savedRemaining(), 0);
}

TEST_F(Schedule, AnEmptyOrUnreadableFileIsTreatedAsAbsent) {
  using platform::codec::AmfMember;
  using platform::codec::AmfObject;
  using platform::codec::AmfValue;
  const auto deflated = [](const AmfValue& value) {
    return platform::codec::deflateRaw(platform::codec::encodeAmf3(value));
  };
  const std::string garbage = "not a deflate stream at all";
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool unreadable;
  };
  const Case cases[] = {
      {"empty", {}, false},
      {"garbage", std::vector<std::uint8_t>(garbage.begin(), garbage.end()), true},
      {"no AMF inside", platform::codec::deflateRaw(std::vector<std::uint8_t>{0xFF, 0x00, 0x13}), true},
      {"not an object", deflated(AmfValue::string("40000")), true},
      {"a text for the time",
       deflated(AmfValue(AmfObject::sealed("FatFingerRecord", {AmfMember{"fs_remaining", AmfValue::string("40000")}}))),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    log.clear();
    writeFile(c.bytes);
    make(fatFingerModel(60, 0));
    EXPECT_EQ(log.contains("adconf.bin is unreadable"), c.unreadable);
    EXPECT_TRUE(log.has("[SmartAdController] No previous fat finger save file, creating"));
    EXPECT_EQ(savedRemaining(), 0);
    random.push({0.5});
    expectShownAfter(60);
    endRun();
  }
}

TEST_F(Schedule, TheRecordComesBackAsWritten) {
  for (const std::optional<double> remaining : {std::optional<double>(0.0), std::optional<double>(40000.5),
                                                std::optional<double>(-3.25), std::optional<double>()}) {
    const FatFingerRecord record{remaining};
    const auto bytes = record.encode();
    ASSERT_FALSE(bytes.empty());
    std::string error;
    EXPECT_EQ(FatFingerRecord::decode(bytes, error), record) << error;
    // A raw DEFLATE stream of one AMF 3 object.
    const auto inflated = platform::codec::inflateRaw(bytes);
    ASSERT_TRUE(inflated.has_value());
    const auto value = platform::codec::decodeAmf3(*inflated);
    ASSERT_TRUE(value.has_value());
    EXPECT_NE(value->asObject(), nullptr);
  }
}

}  // namespace
