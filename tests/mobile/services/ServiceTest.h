#pragma once
// The common ground of the outside-service tests: the log lines of the test, at debug level,
// and no extension, device or facade state left behind for the next test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/analytics/AnalyticsController.h"
#include "mobile/analytics/UsageAnalytics.h"
#include "mobile/apptracker/AppTrackerController.h"
#include "mobile/review/ReviewBoxHelper.h"
#include "mobile/social/SocialSdk.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/testing/LogCapture.h"

namespace services_test {

class ServiceTest : public ::testing::Test {
 protected:
  ServiceTest() : _previousLevel(platform::log::level()) { platform::log::setLevel(platform::log::Level::Debug); }

  ~ServiceTest() override {
    mobile::analytics::AnalyticsController::dispose();
    mobile::analytics::AnalyticsController::useRandomSource(nullptr);
    mobile::analytics::AnalyticsController::useEpochMillis({});
    mobile::analytics::UsageAnalytics::dispose();
    mobile::apptracker::AppTrackerController::dispose();
    mobile::review::ReviewBoxHelper::dispose();
    mobile::social::SocialSdk::dispose();
    platform::native::ExtensionRegistry::clear();
    mobile::util::DeviceInfo::init(platform::native::DeviceFacts{});
    platform::log::setLevel(_previousLevel);
  }

  // The lines of one component, in order.
  std::vector<std::string> linesOf(const std::string& component) const {
    std::vector<std::string> found;
    const std::string prefix = "[" + component + "]";
    for (const auto& line : log.lines()) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
  }

  platform::testing::LogCapture log{platform::log::level()};

 private:
  platform::log::Level _previousLevel;
};

}  // namespace services_test
