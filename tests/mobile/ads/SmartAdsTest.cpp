// The script side of the native ad extension: what it sends to the native side, and how the
// native side's notices reach the ads and the application.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mobile/ads/ane/SmartAdEvent.h"
#include "mobile/ads/ane/SmartAds.h"
#include "mobile/util/Logger.h"
#include "platform/app/Application.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/testing/LogCapture.h"
#include "support/RecordingAdNative.h"

namespace {

using mobile::ads::ane::AbstractSmartAd;
using mobile::ads::ane::IFullscreenAd;
using mobile::ads::ane::SingletonError;
using mobile::ads::ane::SmartAdEvent;
using mobile::ads::ane::SmartAds;
using nlohmann::json;
using platform::native::ExtensionRegistry;

const std::vector<std::string> kUnits = {"ADX:ca-app-pub-1/2", "ADMOB:ca-app-pub-3/4"};

// Each call as one array: the function, then its arguments.
std::vector<json> flat(const std::vector<test_support::NativeCall>& calls) {
  std::vector<json> out;
  for (const auto& call : calls) {
    json entry = json::array({call.function});
    for (const auto& arg : call.args) entry.push_back(arg);
    out.push_back(entry);
  }
  return out;
}

// What one ad heard.
struct Heard {
  std::string type;
  std::int32_t adIdentifier;
  std::int32_t adViewIndex;
  std::optional<std::string> errorCode;
  bool operator==(const Heard&) const = default;
};

class SmartAdsTest : public ::testing::Test {
 protected:
  ~SmartAdsTest() override {
    SmartAds::releaseInstance();
    ExtensionRegistry::clear();
    SmartAds::setEnvironment({});
  }

  SmartAds::Environment environment() { return {&application, "x86_64", "Linux 6.1", false, "3.2.1"}; }

  SmartAds& start(SmartAds::Environment env) {
    SmartAds::setEnvironment(std::move(env));
    return SmartAds::getInstance();
  }
  SmartAds& start() { return start(environment()); }

  // Records every event the ad raises of the six types and of `extra`, with the application's
  // life-cycle notices in one sequence.
  void hear(AbstractSmartAd& ad, const std::string& name, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> types = {SmartAdEvent::RECEIVED_AD,          SmartAdEvent::NO_FILL,
                                      SmartAdEvent::FAILED_TO_RECEIVE_AD, SmartAdEvent::LEAVE_APPLICATION,
                                      SmartAdEvent::PRESENT_SCREEN,       SmartAdEvent::DISMISS_SCREEN};
    types.insert(types.end(), extra.begin(), extra.end());
    for (const auto& type : types) {
      ad.addEventListener(type, [this, name](platform::scene::Event& e) {
        auto& event = static_cast<SmartAdEvent&>(e);
        heard[name].push_back({event.type(), event.adIdentifier, event.adViewIndex, event.errorCode});
        sequence.push_back(name + ":" + event.type() + " after " + lastCall());
      });
    }
  }

  std::string lastCall() const { return record->calls.empty() ? "nothing" : record->calls.back().function; }

  void deliver(const std::string& code, const std::string& level) {
    record->notify(code, level);
    ExtensionRegistry::poll();
  }

  std::shared_ptr<test_support::RecordingAdNative::Record> record = test_support::registerRecordingAdNative();
  platform::scene::EventDispatcher application;
  platform::testing::LogCapture log;
  std::map<std::string, std::vector<Heard>> heard;
  std::vector<std::string> sequence;
};

TEST_F(SmartAdsTest, StartsByLoggingItsVersionAndSwitchingNativeLoggingByBuild) {
  for (const bool debugBuild : {false, true}) {
    SCOPED_TRACE(debugBuild);
    auto env = environment();
    env.debugBuild = debugBuild;
    SmartAds& ads = start(env);
    EXPECT_TRUE(ads.isSupported());
    EXPECT_EQ(ads.version(), "3.2.1");
    EXPECT_EQ(flat(record->calls), (std::vector<json>{{"logPrint", true, "SCRIPT:SmartAds", "version 3.2.1"},
                                                      {"setLogEnabled", debugBuild}}));
    EXPECT_TRUE(log.has("[SmartAds] version 3.2.1"));
    SmartAds::releaseInstance();
    record->clear();
  }
}

TEST_F(SmartAdsTest, WithoutTheExtensionNothingIsCreatedOrSent) {
  ExtensionRegistry::clear();
  SmartAds& ads = start();
  EXPECT_FALSE(ads.isSupported());
  EXPECT_TRUE(log.has("[SmartAds] Error - Extension Context is null"));
  EXPECT_EQ(ads.createBanner(kUnits, "banner", 30000), nullptr);
  EXPECT_EQ(ads.createEventBasedInterstitial(kUnits), nullptr);
  EXPECT_EQ(ads.createTimeBasedInterstitial(kUnits, 5000), nullptr);
  EXPECT_EQ(ads.createEventBasedFullscreenAd(kUnits), nullptr);
  EXPECT_EQ(ads.createTimeBasedFullscreenAd(kUnits, 5000), nullptr);
  EXPECT_EQ(ads.createMediumRect(kUnits), nullptr);
  ads.setLogEnabled(true);
  ads.setUILocked(true);
  application.dispatchEventWith(platform::app::DEACTIVATE);
  application.dispatchEventWith(platform::app::ACTIVATE);
  EXPECT_TRUE(ads.banners().empty());
  EXPECT_TRUE(ads.interstitials().empty());
  EXPECT_TRUE(ads.fullscreenAds().empty());
  EXPECT_TRUE(ads.mediumRects().empty());
  EXPECT_TRUE(record->calls.empty());
  // The logger stays on the console only.
  mobile::util::Logger::d("SmartAdController", "init");
  EXPECT_TRUE(record->calls.empty());
  EXPECT_TRUE(log.has("[SmartAdController] init"));
}

TEST_F(SmartAdsTest, OnX86TheExtensionIsUnusableEvenWithAContext) {
  auto env = environment();
  env.architecture = "x86";
  SmartAds& ads = start(env);
  EXPECT_FALSE(ads.isSupported());
  // Only the version line: no switching of the native log at start.
  EXPECT_EQ(record->functions(), std::vector<std::string>{"logPrint"});
  EXPECT_EQ(ads.createBanner(kUnits, "banner", 30000), nullptr);
  EXPECT_EQ(ads.createEventBasedInterstitial(kUnits), nullptr);
  EXPECT_EQ(ads.createTimeBasedFullscreenAd(kUnits, 100), nullptr);
  EXPECT_EQ(ads.createMediumRect(kUnits), nullptr);
  application.dispatchEventWith(platform::app::DEACTIVATE);
  application.dispatchEventWith(platform::app::ACTIVATE);
  EXPECT_EQ(record->functions(), std::vector<std::string>{"logPrint"});
  // Explicit switching still reaches the context.
  ads.setLogEnabled(true);
  EXPECT_EQ(flat(record->callsOf("setLogEnabled")), (std::vector<json>{{"setLogEnabled", true}}));
}

TEST_F(SmartAdsTest, IsASingleton) {
  SmartAds& first = start();
  EXPECT_EQ(&SmartAds::getInstance(), &first);
  try {
    SmartAds second(environment());
    FAIL() << "a second instance was made";
  } catch (const SingletonError& error) {
    EXPECT_STREQ(error.what(), "This is a singleton, use getInstance(), do not call the constructor directly.");
  }
  // The refused construction left the instance working.
  EXPECT_NE(first.createBanner(kUnits, "banner", 1000), nullptr);
  EXPECT_EQ(&SmartAds::getInstance(), &first);
}

TEST_F(SmartAdsTest, ReleasingEndsTheInstanceAndItsContext) {
  SmartAds& ads = start();
  const auto banner = ads.createBanner(kUnits, "banner", 30000);
  ASSERT_NE(banner, nullptr);
  hear(*banner, "banner");
  record->notify("banner_onReceivedAd", "0_0");  // queued before the end
  SmartAds::releaseInstance();
  record->clear();

  ExtensionRegistry::poll();
  EXPECT_TRUE(heard.empty());
  banner->refresh();
  application.dispatchEventWith(platform::app::DEACTIVATE);
  mobile::util::Logger::d("SmartAdController", "after the end");
  EXPECT_TRUE(record->calls.empty());
  EXPECT_TRUE(log.has("[SmartAdController] after the end"));
  // The logger and the application let go of the ended context.
  EXPECT_FALSE(log.contains("'logPrint' called on a disposed context"));
  EXPECT_FALSE(application.hasEventListener(platform::app::DEACTIVATE));
  EXPECT_FALSE(application.hasEventListener(platform::app::ACTIVATE));

  // The next instance is a fresh one with a context of its own and empty lists.
  SmartAds& next = SmartAds::getInstance();
  EXPECT_TRUE(next.banners().empty());
  EXPECT_EQ(record->functions(), (std::vector<std::string>{"logPrint", "setLogEnabled"}));
  EXPECT_TRUE(next.isSupported());
}

TEST_F(SmartAdsTest, CreatesSendTheirFunctionsAndListTheAds) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<AbstractSmartAd>(SmartAds&)> create;
    std::vector<json> calls;
    std::function<std::size_t(SmartAds&)> listed;
  };
  const json units = kUnits;
  const std::vector<Case> cases = {
      {"banner",
       [](SmartAds& a) { return a.createBanner(kUnits, "iabLeaderboard", 45000); },
       {{"createBanner", units, "iabLeaderboard", 45000}, {"setBannerEnabled", 0, true}},
       [](SmartAds& a) { return a.banners().size(); }},
      {"event interstitial",
       [](SmartAds& a) { return a.createEventBasedInterstitial(kUnits); },
       {{"createInterstitial", units, "eventCount", 10, ""}},
       [](SmartAds& a) { return a.interstitials().size(); }},
      {"time interstitial",
       [](SmartAds& a) { return a.createTimeBasedInterstitial(kUnits, 90000, "menu"); },
       {{"createInterstitial", units, "timeInterval", 90000, "menu"}},
       [](SmartAds& a) { return a.interstitials().size(); }},
      {"event full-screen ad",
       [](SmartAds& a) { return a.createEventBasedFullscreenAd(kUnits); },
       {{"createFullscreenAd", units, "eventCount", 10, true, ""}},
       [](SmartAds& a) { return a.fullscreenAds().size(); }},
      {"event full-screen ad, all given",
       [](SmartAds& a) { return a.createEventBasedFullscreenAd(kUnits, 3, false, "start"); },
       {{"createFullscreenAd", units, "eventCount", 3, false, "start"}},
       [](SmartAds& a) { return a.fullscreenAds().size(); }},
      {"time full-screen ad",
       [](SmartAds& a) { return a.createTimeBasedFullscreenAd(kUnits, 7000, false, "end"); },
       {{"createFullscreenAd", units, "timeInterval", 7000, false, "end"}},
       [](SmartAds& a) { return a.fullscreenAds().size(); }},
      {"medium rectangle",
       [](SmartAds& a) { return a.createMediumRect(kUnits); },
       {{"createMediumRect", units}},
       [](SmartAds& a) { return a.mediumRects().size(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record = test_support::registerRecordingAdNative();  // a fresh native side counts from 0
    SmartAds& ads = start();
    record->clear();
    const auto ad = c.create(ads);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->identifier(), 0);
    EXPECT_EQ(flat(record->calls), c.calls);
    EXPECT_EQ(c.listed(ads), 1u);
    // The native side's next identifier of that kind.
    const auto second = c.create(ads);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->identifier(), 1);
    EXPECT_EQ(c.listed(ads), 2u);
    SmartAds::releaseInstance();
  }
}

TEST_F(SmartAdsTest, EachKindCountsItsOwnIdentifiers) {
  SmartAds& ads = start();
  const auto banner = ads.createBanner(kUnits, "banner", 1000);
  const auto interstitial = ads.createEventBasedInterstitial(kUnits);
  const auto secondInterstitial = ads.createTimeBasedInterstitial(kUnits, 500);
  const auto rect = ads.createMediumRect(kUnits);
  const auto fullscreen = ads.createTimeBasedFullscreenAd(kUnits, 500);
  EXPECT_EQ(banner->identifier(), 0);
  EXPECT_EQ(interstitial->identifier(), 0);
  EXPECT_EQ(secondInterstitial->identifier(), 1);
  EXPECT_EQ(rect->identifier(), 0);
  EXPECT_EQ(fullscreen->identifier(), 0);
  EXPECT_EQ(ads.interstitials(),
            (std::vector<std::shared_ptr<mobile::ads::ane::SmartInterstitial>>{interstitial, secondInterstitial}));
  EXPECT_TRUE(banner->enabled());
  EXPECT_TRUE(rect->enabled());
  EXPECT_FALSE(rect->scale2x());
}

TEST_F(SmartAdsTest, AnAnswerThatIsNoIdentifierGivesNoAd) {
  // A native side that answers every create with `answer`.
  struct Answering final : platform::native::NativeExtension {
    explicit Answering(json a) : answer(std::move(a)) {}
    std::optional<json> handle(const std::string& function, const std::vector<json>&,
                               platform::native::ExtensionContext&) override {
      if (function.rfind("create", 0) == 0) return answer;
      return json();
    }
    json answer;
  };
  for (const json& answer : {json(), json("0"), json(1.5), json(4294967296LL), json(-2147483649LL), json::array({0}),
                             json(std::string("\xff\xfe"))}) {
    SCOPED_TRACE(answer.dump(-1, ' ', false, json::error_handler_t::replace));
    ExtensionRegistry::add(SmartAds::EXTENSION_ID,
                           [answer](const std::string&) { return std::make_unique<Answering>(answer); });
    SmartAds& ads = start();
    log.clear();
    EXPECT_EQ(ads.createBanner(kUnits, "banner", 1000), nullptr);
    EXPECT_EQ(ads.createEventBasedInterstitial(kUnits), nullptr);
    EXPECT_EQ(ads.createTimeBasedFullscreenAd(kUnits, 100), nullptr);
    EXPECT_EQ(ads.createMediumRect(kUnits), nullptr);
    EXPECT_TRUE(ads.banners().empty());
    EXPECT_TRUE(ads.interstitials().empty());
    EXPECT_TRUE(ads.fullscreenAds().empty());
    EXPECT_TRUE(ads.mediumRects().empty());
    EXPECT_TRUE(log.contains("[SmartAds] createBanner gave no identifier"));
    EXPECT_TRUE(log.contains("[SmartAds] createMediumRect gave no identifier"));
    SmartAds::releaseInstance();
  }
  // A native side that fails inside its create.
  record = test_support::registerRecordingAdNative();
  record->failing = {"createInterstitial"};
  SmartAds& ads = start();
  EXPECT_EQ(ads.createEventBasedInterstitial(kUnits), nullptr);
  EXPECT_TRUE(ads.interstitials().empty());
  // The largest identifier is still one.
  EXPECT_NE(ads.createBanner(kUnits, "banner", 1000), nullptr);
}

TEST_F(SmartAdsTest, BannerAndMediumRectangleOperationsSendTheirIdentifierFirst) {
  struct Case {
    std::string name;
    std::function<void(SmartAds&)> operate;
    json call;
  };
  // The second ad of each kind, so the identifier is not a default 0.
  const auto banner = [](SmartAds& a) { return a.banners().at(1); };
  const auto rect = [](SmartAds& a) { return a.mediumRects().at(1); };
  const std::vector<Case> cases = {
      {"banner hidden", [&](SmartAds& a) { banner(a)->setEnabled(false); }, {"setBannerEnabled", 1, false}},
      {"banner shown", [&](SmartAds& a) { banner(a)->setEnabled(true); }, {"setBannerEnabled", 1, true}},
      {"banner refresh", [&](SmartAds& a) { banner(a)->refresh(); }, {"refreshBanner", 1}},
      {"banner position",
       [&](SmartAds& a) { banner(a)->setPosition("bottomCenter"); },
       {"setPosition", 1, "bottomCenter"}},
      {"banner offset", [&](SmartAds& a) { banner(a)->setOffset(3, -40); }, {"setOffset", 1, 3, -40}},
      {"banner destroy", [&](SmartAds& a) { banner(a)->destroy(); }, {"destroyBanner", 1}},
      {"banner units",
       [&](SmartAds& a) { banner(a)->setAdUnits({"ADX:z"}); },
       {"setAdUnitsForBanner", 1, json::array({"ADX:z"})}},
      {"rect shown", [&](SmartAds& a) { rect(a)->setEnabled(true); }, {"setMediumRectEnabled", 1, true}},
      {"rect hidden", [&](SmartAds& a) { rect(a)->setEnabled(false); }, {"setMediumRectEnabled", 1, false}},
      {"rect refresh", [&](SmartAds& a) { rect(a)->refresh(); }, {"refreshMediumRect", 1}},
      {"rect position",
       [&](SmartAds& a) { rect(a)->setPosition("middleCenter"); },
       {"setPositionForMediumRect", 1, "middleCenter"}},
      {"rect offset", [&](SmartAds& a) { rect(a)->setOffset(0, 20); }, {"setOffsetForMediumRect", 1, 0, 20}},
      {"rect destroy", [&](SmartAds& a) { rect(a)->destroy(); }, {"destroyMediumRect", 1}},
      {"rect units", [&](SmartAds& a) { rect(a)->setAdUnits({}); }, {"setAdUnitsForMediumRect", 1, json::array()}},
      {"log switch", [](SmartAds& a) { a.setLogEnabled(true); }, {"setLogEnabled", true}},
      {"ui lock", [](SmartAds& a) { a.setUILocked(true); }, {"setUILocked", true}},
  };
  SmartAds& ads = start();
  for (int i = 0; i < 2; ++i) {
    ads.createBanner(kUnits, "banner", 1000);
    ads.createMediumRect(kUnits);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    record->clear();
    c.operate(ads);
    EXPECT_EQ(flat(record->calls), std::vector<json>{c.call});
  }
  EXPECT_TRUE(ads.banners().at(1)->enabled());
  EXPECT_FALSE(ads.mediumRects().at(1)->enabled());
  EXPECT_TRUE(ads.banners().at(0)->enabled());
}

TEST_F(SmartAdsTest, FullscreenOperationsSendTheFunctionsOfTheirKind) {
  struct Kind {
    std::string name;
    std::function<std::shared_ptr<IFullscreenAd>(SmartAds&)> create;
    std::vector<std::string> functions;  // in the order of the operations below
  };
  const std::vector<Kind> kinds = {
      {"interstitial",
       [](SmartAds& a) { return a.createEventBasedInterstitial(kUnits); },
       {"registerEventAndTryToShow", "setExhibitionInterval", "setExhibitionEventCount", "showInterstitial",
        "pauseInterstitial", "resumeInterstitial", "destroyInterstitial", "setAdUnitsForInterstitial"}},
      {"full-screen ad",
       [](SmartAds& a) { return a.createEventBasedFullscreenAd(kUnits); },
       {"registerEventAndTryToShowFullscreenAd", "setExhibitionIntervalForFullscreenAd",
        "setExhibitionEventCountForFullscreenAd", "showFullscreenAd", "pauseFullscreenAd", "resumeFullscreenAd",
        "destroyFullscreenAd", "setAdUnitsForFullscreenAd"}},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    record = test_support::registerRecordingAdNative();
    SmartAds& ads = start();
    kind.create(ads);
    const std::shared_ptr<IFullscreenAd> ad = kind.create(ads);
    record->clear();
    log.clear();
    ad->registerEventAndTryToShow();
    ad->setExhibitionInterval(120000);
    ad->setExhibitionEventCount(4);
    ad->show();
    ad->pause();
    ad->resume();
    ad->destroy();
    ad->setAdUnits({"ADMOB:q"});
    const auto& f = kind.functions;
    EXPECT_EQ(flat(record->calls), (std::vector<json>{{f[0], 1},
                                                      {f[1], 1, 120000},
                                                      {f[2], 1, 4},
                                                      {f[3], 1},
                                                      {f[4], 1},
                                                      {f[5], 1},
                                                      {f[6], 1},
                                                      {f[7], 1, json::array({"ADMOB:q"})}}));
    EXPECT_EQ(log.countContaining("SmartInterstitial class - Destroy smart interstitial"), 1);
    SmartAds::releaseInstance();
  }
}

TEST_F(SmartAdsTest, Scale2xOnlyOnIOS) {
  struct Case {
    std::string deviceMaker;
    std::vector<json> calls;  // for true, then false
    bool scaledAfterTrue;
  };
  const std::vector<Case> cases = {
      {"Linux 6.1", {}, false},
      {"Android", {}, false},
      {"Apple iOS", {{"scaleBanner", 0, 2}, {"scaleBanner", 0, 1}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deviceMaker);
    record = test_support::registerRecordingAdNative();
    auto env = environment();
    env.deviceMaker = c.deviceMaker;
    const auto banner = start(env).createBanner(kUnits, "banner", 1000);
    record->clear();
    log.clear();
    banner->setScale2x(true);
    EXPECT_EQ(banner->scale2x(), c.scaledAfterTrue);
    banner->setScale2x(false);
    EXPECT_FALSE(banner->scale2x());
    EXPECT_EQ(flat(record->calls), c.calls);
    EXPECT_EQ(log.countContaining("scale2x is only supported on iOS"), c.calls.empty() ? 2 : 0);
    SmartAds::releaseInstance();
  }
}

TEST_F(SmartAdsTest, NoticesReachTheAdOfTheirKindAndIndex) {
  struct Case {
    std::string code, level;
    std::string ad;  // who hears it; empty: nobody
    Heard event;
    std::string logLine;  // expected line of the facade, if any
  };
  const std::vector<Case> cases = {
      {"banner_onFailedToReceiveAd", "0_1_3", "banner0", {"failedToReceiveAd", 0, 1, "3"}, ""},
      {"banner_onReceivedAd", "1_0", "banner1", {"receivedAd", 1, 0, std::nullopt}, ""},
      {"banner_onLeaveApplication", "1_2", "banner1", {"leaveApplication", 1, 2, std::nullopt}, ""},
      {"interstitial_onNoFill", "0_2", "interstitial0", {"noFill", 0, 2, std::nullopt}, ""},
      {"interstitial_onFailedToReceiveAd", "0_0", "interstitial0", {"failedToReceiveAd", 0, 0, std::nullopt}, ""},
      {"fullscreenAd_onReceivedAd", "0_0", "fullscreen0", {"receivedAd", 0, 0, std::nullopt}, ""},
      {"somethingElse_onNoFill", "0_1", "fullscreen0", {"noFill", 0, 1, std::nullopt}, ""},
      {"mediumRectAd_onFailedToReceiveAd", "0_0_2", "rect0", {"failedToReceiveAd", 0, 0, "2"}, ""},
      {"banner_onAdExpired", "1_4", "banner1", {"onAdExpired", 1, 4, std::nullopt}, ""},
      {"banner_onReceivedAd", "+1_0abc", "banner1", {"receivedAd", 1, 0, std::nullopt}, ""},
      {"banner_onReceivedAd", "2_0", "", {}, "[SmartAds] invalid banner identifier: 2"},
      {"interstitial_onReceivedAd", "1_0", "", {}, "[SmartAds] invalid interstitial identifier: 1"},
      {"mediumRectAd_onNoFill", "5_0", "", {}, "[SmartAds] invalid mediumRect identifier: 5"},
      {"other_onNoFill", "2_0", "", {}, "[SmartAds] invalid fullscreen ad identifier: 2"},
      {"fullscreenAd_onReceivedAd", "2147483647_0", "", {}, "[SmartAds] invalid fullscreen ad identifier: 2147483647"},
  };
  SmartAds& ads = start();
  hear(*ads.createBanner(kUnits, "banner", 1000), "banner0", {"onAdExpired"});
  hear(*ads.createBanner(kUnits, "banner", 1000), "banner1", {"onAdExpired"});
  hear(*ads.createEventBasedInterstitial(kUnits), "interstitial0");
  hear(*ads.createEventBasedFullscreenAd(kUnits), "fullscreen0");
  hear(*ads.createMediumRect(kUnits), "rect0");
  int opens = 0;
  ads.addEventListener(SmartAds::OPEN, [&](platform::scene::Event&) { ++opens; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code + " / " + c.level);
    heard.clear();
    log.clear();
    opens = 0;
    deliver(c.code, c.level);
    if (c.ad.empty()) {
      EXPECT_TRUE(heard.empty());
    } else {
      EXPECT_EQ(heard.size(), 1u);
      EXPECT_EQ(heard[c.ad], std::vector<Heard>{c.event});
    }
    if (c.logLine.empty()) {
      EXPECT_FALSE(log.contains("[SmartAds]"));
    } else {
      EXPECT_EQ(log.lines(), std::vector<std::string>{c.logLine});
    }
    EXPECT_EQ(opens, c.ad == "rect0" ? 1 : 0);
  }
}

TEST_F(SmartAdsTest, NegativeIdentifiersAreDroppedSilentlyAndMalformedNoticesWithALine) {
  SmartAds& ads = start();
  hear(*ads.createBanner(kUnits, "banner", 1000), "banner0");
  hear(*ads.createMediumRect(kUnits), "rect0");
  int opens = 0;
  ads.addEventListener(SmartAds::OPEN, [&](platform::scene::Event&) { ++opens; });
  log.clear();
  for (const auto& code : {"banner_onReceivedAd", "mediumRectAd_onReceivedAd", "x_onPresentScreen"}) {
    deliver(code, "-1_0");
  }
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(opens, 0);

  const std::vector<std::pair<std::string, std::string>> malformed = {{"bannerOnReceivedAd", "0_0"},
                                                                      {"banner_onReceivedAd", "zero_0"},
                                                                      {"banner_onReceivedAd", "0"},
                                                                      {"banner_onReceivedAd", "0_4294967296"},
                                                                      {"mediumRectAd_onNoFill", "_0"}};
  for (const auto& [code, level] : malformed) {
    SCOPED_TRACE(code + " / " + level);
    log.clear();
    deliver(code, level);
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("[SmartAds] ", 0), 0u) << log.lines()[0];
    EXPECT_EQ(opens, 0);
  }
}

TEST_F(SmartAdsTest, FullScreenExhibitionsPauseTheApplicationAsTheBackgroundDoes) {
  struct Case {
    std::string code;
    std::string ad;
    std::vector<std::string> sequence;
  };
  const std::vector<Case> cases = {
      {"interstitial_onPresentScreen",
       "interstitial0",
       {"application:deactivate after nothing", "interstitial0:presentScreen after pause"}},
      {"interstitial_onDismissScreen",
       "interstitial0",
       {"application:activate after nothing", "interstitial0:dismissScreen after resume"}},
      {"fullscreenAd_onPresentScreen",
       "fullscreen0",
       {"application:deactivate after nothing", "fullscreen0:presentScreen after pause"}},
      {"banner_onDismissScreen",
       "banner0",
       {"application:activate after nothing", "banner0:dismissScreen after resume"}},
      // Nothing else touches the application.
      {"interstitial_onReceivedAd", "interstitial0", {"interstitial0:receivedAd after nothing"}},
      {"interstitial_onLeaveApplication", "interstitial0", {"interstitial0:leaveApplication after nothing"}},
  };
  // Listening before the facade does, as the game's root does from the start.
  for (const char* type : {platform::app::DEACTIVATE, platform::app::ACTIVATE}) {
    application.addEventListener(type, [this](platform::scene::Event& e) {
      sequence.push_back("application:" + e.type() + " after " + lastCall());
    });
  }
  SmartAds& ads = start();
  hear(*ads.createBanner(kUnits, "banner", 1000), "banner0");
  hear(*ads.createEventBasedInterstitial(kUnits), "interstitial0");
  hear(*ads.createEventBasedFullscreenAd(kUnits), "fullscreen0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    record->notify(c.code, "0_0");
    record->clear();
    sequence.clear();
    ExtensionRegistry::poll();
    EXPECT_EQ(sequence, c.sequence);
    // "pause" / "resume" are all the facade sends for it.
    const bool presents = c.code.ends_with("onPresentScreen"), dismisses = c.code.ends_with("onDismissScreen");
    EXPECT_EQ(record->functions(), presents    ? std::vector<std::string>{"pause"}
                                   : dismisses ? std::vector<std::string>{"resume"}
                                               : std::vector<std::string>{});
  }
}

TEST_F(SmartAdsTest, TheApplicationsLifeCyclePausesAndResumesTheNativeSide) {
  start();
  record->clear();
  application.dispatchEventWith(platform::app::DEACTIVATE);
  application.dispatchEventWith(platform::app::ACTIVATE);
  application.dispatchEventWith(platform::app::DEACTIVATE);
  EXPECT_EQ(flat(record->calls), (std::vector<json>{{"pause"}, {"resume"}, {"pause"}}));
}

TEST_F(SmartAdsTest, ADestroyedAdKeepsItsPlace) {
  SmartAds& ads = start();
  const auto first = ads.createBanner(kUnits, "banner", 1000);
  first->destroy();
  const auto second = ads.createBanner(kUnits, "banner", 1000);
  EXPECT_EQ(second->identifier(), 1);
  EXPECT_EQ(flat(record->callsOf("setBannerEnabled")),
            (std::vector<json>{{"setBannerEnabled", 0, true}, {"setBannerEnabled", 1, true}}));
  ASSERT_EQ(ads.banners().size(), 2u);
  EXPECT_EQ(ads.banners()[0], first);
  EXPECT_EQ(ads.banners()[1], second);
  hear(*first, "first");
  hear(*second, "second");
  deliver("banner_onReceivedAd", "1_0");
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard["second"], (std::vector<Heard>{{"receivedAd", 1, 0, std::nullopt}}));
}

TEST_F(SmartAdsTest, TheLibrarysLogLinesGoThroughTheContext) {
  start();
  record->clear();
  mobile::util::Logger::d("SmartAdController", "init");
  mobile::util::Logger::df("SmartAdController", "build: a145");
  EXPECT_EQ(flat(record->calls), (std::vector<json>{{"logPrint", false, "SCRIPT:SmartAdController", "init"},
                                                    {"logPrint", true, "SCRIPT:SmartAdController", "build: a145"}}));
  EXPECT_TRUE(log.has("[SmartAdController] init"));
}

TEST_F(SmartAdsTest, EndingTheRunFromAListenerStopsTheDelivery) {
  // A listener of the application, then one of an ad, ends the run while a notice is delivered;
  // the notices queued behind it never arrive.
  application.addEventListener(platform::app::DEACTIVATE, [](platform::scene::Event&) { SmartAds::releaseInstance(); });
  SmartAds& ads = start();
  hear(*ads.createEventBasedInterstitial(kUnits), "interstitial0");
  record->notify("interstitial_onPresentScreen", "0_0");
  record->notify("interstitial_onReceivedAd", "0_0");
  record->clear();
  ExtensionRegistry::poll();
  // The ad in hand still hears the notice that was under way; nothing after it arrives.
  ASSERT_EQ(heard["interstitial0"].size(), 1u);
  EXPECT_EQ(heard["interstitial0"][0].type, SmartAdEvent::PRESENT_SCREEN);
  EXPECT_TRUE(record->calls.empty());  // no "pause" through the ended context

  SmartAds& next = SmartAds::getInstance();
  next.createEventBasedInterstitial(kUnits);
  const auto nextRect = next.createMediumRect(kUnits);
  int received = 0;
  nextRect->addEventListener(SmartAdEvent::RECEIVED_AD, [&](platform::scene::Event&) {
    ++received;
    SmartAds::releaseInstance();
  });
  record->notify("mediumRectAd_onReceivedAd", "0_0");
  record->notify("mediumRectAd_onReceivedAd", "0_0");
  ExtensionRegistry::poll();
  EXPECT_EQ(received, 1);
}

}  // namespace
