#pragma once
// The ad controller on the real facade over a recording native side, with a wall clock and a
// random source the test moves, and a private storage in a temporary folder. Each test starts
// and ends with no facade instance, no registered extension and no banner on screen.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ads/ane/SmartAds.h"
#include "mobile/ads/controller/FatFingerRecord.h"
#include "mobile/ads/controller/SmartAdController.h"
#include "mobile/ads/service/SmartAdModel.h"
#include "mobile/util/BannerPresence.h"
#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/LogCapture.h"
#include "support/MakerServerProcess.h"
#include "support/RecordingAdNative.h"
#include "support/TempFolder.h"

namespace test_support {

inline bool operator==(const NativeCall& a, const NativeCall& b) {
  return a.function == b.function && a.args == b.args;
}
inline void PrintTo(const NativeCall& call, std::ostream* os) {
  *os << call.function << nlohmann::json(call.args).dump();
}

}  // namespace test_support

namespace ads_test {

// Hands out the values the test queued, in order; running dry is a mistake of the test.
class ScriptedSource final : public platform::UniformSource {
 public:
  void push(std::initializer_list<double> values) { _values.insert(_values.end(), values); }
  double next() override {
    ++_drawn;
    if (_values.empty()) {
      ADD_FAILURE() << "the random source was asked for more values than the test queued";
      return 0.999;
    }
    const double value = _values.front();
    _values.pop_front();
    return value;
  }
  int drawn() const { return _drawn; }
  void reset() {
    _values.clear();
    _drawn = 0;
  }
  std::size_t left() const { return _values.size(); }

 private:
  std::deque<double> _values;
  int _drawn = 0;
};

// The two attributes of the fat-finger schedule.
inline std::vector<mobile::ads::service::BannerAttributeConfig> fatFingerAttributes(const std::string& on,
                                                                                    const std::string& probability) {
  using mobile::ads::controller::SmartAdController;
  return {{on, SmartAdController::FAT_FINGER_ATTRIBUTE, ""},
          {probability, SmartAdController::FAT_FINGER_PROBABILITY_ATTRIBUTE, ""}};
}

// No facade instance, no registered extension, no banner on screen.
inline void resetAds() {
  mobile::ads::ane::SmartAds::releaseInstance();
  platform::native::ExtensionRegistry::clear();
  mobile::util::BannerPresence::reset();
}

class AdControllerTest : public ::testing::Test {
 protected:
  using SmartAdController = mobile::ads::controller::SmartAdController;
  using SmartAdModel = mobile::ads::service::SmartAdModel;
  using FatFingerRecord = mobile::ads::controller::FatFingerRecord;

  // Also called again by tests that run several cases, each as a fresh run.
  void SetUp() override {
    resetAds();
    random.reset();
    useNative("arm64-v8a");
  }

  void TearDown() override {
    controller.reset();
    resetAds();
    mobile::ads::ane::SmartAds::setEnvironment({});
  }

  // A recording native side under the extension's id, and the facade's environment.
  void useNative(const std::string& architecture, bool registered = true) {
    native = registered ? test_support::registerRecordingAdNative()
                        : std::make_shared<test_support::RecordingAdNative::Record>();
    mobile::ads::ane::SmartAds::setEnvironment({&app, architecture, "Android", false, "1.0"});
  }

  // Ends this run as the program does: the controller goes, then the facade with its context.
  void endRun() {
    controller.reset();
    resetAds();
  }

  // Without a server nothing is stored either, so `model` is the configuration, taken into force
  // within the constructor.
  SmartAdController& make(std::optional<SmartAdModel> model, const std::string& address = "") {
    controller = std::make_unique<SmartAdController>(
        SmartAdController::ServiceAccess{http, storage, app, random, address, {"pt-BR"}, "1.0.0"},
        "ZIVODI_DADIZAR_UVODE", std::move(model), "banner", "bottomCenter");
    return *controller;
  }

  // A notice of the native side, delivered as the main loop would.
  void notify(const std::string& code, const std::string& level) {
    native->notify(code, level);
    platform::native::ExtensionRegistry::poll();
  }

  // The wall clock moved on, and the timers that came due run.
  void advance(double seconds) {
    clock.advance(seconds);
    app.timers().runDue();
  }

  // Calls other than the log lines the facade copies to the device log.
  std::vector<test_support::NativeCall> adCalls() const {
    std::vector<test_support::NativeCall> found;
    for (const auto& call : native->calls) {
      if (call.function != "logPrint") found.push_back(call);
    }
    return found;
  }
  std::vector<std::string> adFunctions() const {
    std::vector<std::string> names;
    for (const auto& call : adCalls()) names.push_back(call.function);
    return names;
  }
  int countOf(const std::string& function) const { return static_cast<int>(native->callsOf(function).size()); }

  std::optional<FatFingerRecord> savedRecord() const {
    platform::io::ReadFailure failure;
    const auto bytes = storage.readBytes(FatFingerRecord::FILE_NAME, FatFingerRecord::MAX_FILE_BYTES, failure);
    if (!bytes) return std::nullopt;
    std::string error;
    return FatFingerRecord::decode(*bytes, error);
  }

  // Only the in-game full-screen ad: 300 x 250, on the time criterion, timed here.
  static SmartAdModel fatFingerModel(int seconds, int probability) {
    SmartAdModel m;
    m.setFullBannerTags({"full-unit"});
    m.setFullBannerType("TIME_IN_SECONDS");
    m.setFullBannerValue(seconds);
    m.setFullBannerSize("SIZE_300_x_250");
    m.setParameters({std::nullopt, fatFingerAttributes("1", std::to_string(probability))});
    return m;
  }

  platform::testing::LogCapture log;
  test_support::TempFolder folder{"adcontroller"};
  platform::io::PrivateStorage storage{folder.path()};
  // Started by the tests that need one; it outlives the client's connections to it.
  std::unique_ptr<test_support::MakerServerProcess> server;
  platform::net::HttpClient http;
  platform::ManualClock clock;
  platform::app::Application app{platform::app::AppConfig{.headless = true}, &clock};
  ScriptedSource random;
  std::shared_ptr<test_support::RecordingAdNative::Record> native;
  std::unique_ptr<SmartAdController> controller;
};

}  // namespace ads_test
