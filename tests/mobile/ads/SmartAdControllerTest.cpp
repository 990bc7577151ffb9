// The ad controller takes this run's configuration into force: the fresh one, the stored copy,
// or the game's built-in one.
#include <gtest/gtest.h>

#include "mobile/ads/AdControllerFixture.h"
#include "mobile/ads/AdModels.h"
#include "mobile/ads/AdServiceFixture.h"
#include "mobile/ads/controller/SmartAdController.h"
#include "mobile/ads/service/SmartAdModelRecord.h"
#include "mobile/sharedObject/SharedObjectStore.h"

namespace {

using ads_test::AdServiceTest;
using mobile::ads::controller::SmartAdController;
using mobile::ads::service::SmartAdModel;

class SmartAdControllerTest : public AdServiceTest {
 protected:
  void SetUp() override {
    ads_test::resetAds();
    native = test_support::registerRecordingAdNative();
    mobile::ads::ane::SmartAds::setEnvironment({&app, "arm64-v8a", "Android", false, "1.0"});
  }
  void TearDown() override {
    ads_test::resetAds();
    mobile::ads::ane::SmartAds::setEnvironment({});
  }

  static SmartAdModel fallback() {
    SmartAdModel m;
    m.setBannerTagsInGameSP({"built-in"});
    m.setBannerTimeInGameSP(60);
    return m;
  }

  std::unique_ptr<SmartAdController> make(const std::string& address) {
    return std::make_unique<SmartAdController>(
        SmartAdController::ServiceAccess{http, storage, app, random, address, {"pt-BR"}, "1.0.0"},
        "ZIVODI_DADIZAR_UVODE", fallback(), "banner", "bottomCenter");
  }

  platform::ManualClock clock;
  platform::app::Application app{platform::app::AppConfig{.headless = true}, &clock};
  ads_test::ScriptedSource random;
  std::shared_ptr<test_support::RecordingAdNative::Record> native;
};

TEST_F(SmartAdControllerTest, TakesTheFreshConfigurationWhenItArrives) {
  auto controller = make(server.url());
  EXPECT_FALSE(controller->initialized());
  EXPECT_FALSE(controller->adModel().has_value());
  int completes = 0;
  controller->addEventListener("complete", [&](platform::scene::Event&) {
    EXPECT_TRUE(controller->initialized());
    ++completes;
  });
  pollUntil([&] { return completes > 0; });
  http.poll();
  EXPECT_EQ(completes, 1);
  ASSERT_TRUE(controller->adModel().has_value());
  EXPECT_EQ(controller->adModel(), contentModel());
  EXPECT_TRUE(log.has("[SmartAdController] Environment is PRODUCTION"));
  EXPECT_TRUE(log.has("[SmartAdController] build: a145"));
  EXPECT_TRUE(log.has("[SmartAdController] app version: 1.0.0"));
}

TEST_F(SmartAdControllerTest, FallsBackToTheStoredThenTheBuiltInConfiguration) {
  // Nothing stored: the game's own configuration, at once, as no request can be sent.
  {
    auto controller = make("");
    EXPECT_TRUE(controller->initialized());
    EXPECT_EQ(controller->adModel(), fallback());
  }
  // A stored copy from an earlier run wins over the built-in one.
  server.setFault("/site/mobile/configuration/v2", "status:500");
  SmartAdModel stored = ads_test::everyFieldSet();
  {
    mobile::sharedObject::SharedObjectStore store(storage, mobile::ads::service::SmartAdService::SMARTAD_SO_STORE);
    store.registerTypes<SmartAdModel>();
    ASSERT_TRUE(store.writeObject(mobile::ads::service::SmartAdService::SMARTAD_OBJECT_NAME, stored));
  }
  auto controller = make(server.url());
  pollUntil([&] { return controller->initialized(); });
  EXPECT_EQ(controller->adModel(), stored);
  EXPECT_TRUE(log.has("[SmartAdController] Environment is QA"));
}

}  // namespace
