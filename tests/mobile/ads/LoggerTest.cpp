// The advertising library's log lines: the console form, and the copy sent to the extension.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mobile/util/Logger.h"
#include "platform/native/ExtensionContext.h"
#include "platform/testing/LogCapture.h"

namespace {

using mobile::util::Logger;
using nlohmann::json;

// Records every call; fails "logPrint" on request.
class RecordingNative final : public platform::native::NativeExtension {
 public:
  RecordingNative(std::vector<std::vector<json>>* calls, bool fail) : _calls(calls), _fail(fail) {}
  std::optional<json> handle(const std::string& function, const std::vector<json>& args,
                             platform::native::ExtensionContext&) override {
    std::vector<json> call{json(function)};
    call.insert(call.end(), args.begin(), args.end());
    _calls->push_back(call);
    if (_fail) throw std::runtime_error("device log full");
    return json();
  }

 private:
  std::vector<std::vector<json>>* _calls;
  bool _fail;
};

class LoggerTest : public ::testing::Test {
 protected:
  ~LoggerTest() override { Logger::setContext(nullptr); }

  void useContext(bool failing) {
    Logger::setContext(std::make_shared<platform::native::ExtensionContext>(
        "com.oakrim.mobile.ane.SmartAds", "", std::make_unique<RecordingNative>(&calls, failing)));
  }

  std::vector<std::vector<json>> calls;
  platform::testing::LogCapture log;
};

TEST_F(LoggerTest, WithoutAContextPrintsOnTheConsoleOnly) {
  Logger::d("SmartAdService", "URL: http://x/y");
  Logger::df("SmartAdController", "build: a145");
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"[SmartAdService] URL: http://x/y", "[SmartAdController] build: a145"}));
}

TEST_F(LoggerTest, SendsEachLineToTheExtensionWithItsForceFlag) {
  useContext(false);
  Logger::d("SmartAdModelParser", "INGAME_SP");
  Logger::df("SmartAds", "version 3");
  const std::string marker = std::string(Logger::MARKER) + ":";
  EXPECT_EQ(calls, (std::vector<std::vector<json>>{{"logPrint", false, marker + "SmartAdModelParser", "INGAME_SP"},
                                                   {"logPrint", true, marker + "SmartAds", "version 3"}}));
  EXPECT_TRUE(log.has("[SmartAdModelParser] INGAME_SP"));
  EXPECT_TRUE(log.has("[SmartAds] version 3"));
}

TEST_F(LoggerTest, AFailingExtensionDoesNotStopTheLine) {
  useContext(true);
  Logger::d("SmartAdService", "received: {}");
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(log.has("[SmartAdService] received: {}"));
  // Handing the context back stops the copies.
  Logger::setContext(nullptr);
  Logger::d("SmartAdService", "again");
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(log.has("[SmartAdService] again"));
}

}  // namespace
