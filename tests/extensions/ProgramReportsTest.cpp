// The whole program, started headless, reports its start to the maker's server given on its
// command line, and to nothing without one.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CollectorReport.h"
#include "mobile/analytics/AnalyticsController.h"
#include "sudoku/configuration/Const.h"
#include "support/MakerServerProcess.h"
#include "support/ProgramHarness.h"

using reports_test::receivedReports;
using reports_test::reportsOfHit;
using sudoku::configuration::Const;

namespace {

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(ProgramReports, TheStartReachesTheServerAsTheInitScreenViewTheLaunchAndTheSession) {
  test_support::MakerServerProcess server;
  test_support::ProgramOptions options;
  options.server = server.url();
  test_support::ProgramHarness harness(options);
  harness.start();

  const auto arrived = [&] {
    const auto lines = server.requestLines();
    return anyLineHas(lines, "/collect?service=web-analytics&hit=screenview") &&
           anyLineHas(lines, "/collect?service=install-tracking&hit=launch") &&
           anyLineHas(lines, "/collect?service=usage-analytics&hit=session");
  };
  // The main loop's turns carry the requests; the server answers in real time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!arrived() && std::chrono::steady_clock::now() < deadline) {
    harness.host.advance(test_support::ProgramHarness::FRAME);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(arrived()) << server.report();

  const auto received = receivedReports(server.report());
  const auto views = reportsOfHit(received, "web-analytics", "screenview");
  ASSERT_EQ(views.size(), 1u) << server.report();
  EXPECT_EQ(views[0].field("screenName"), "init");
  EXPECT_EQ(views[0].field("trackingId"), Const::ANALYTICS_CODE());
  EXPECT_EQ(views[0].field("appName"), Const::GAME_NAME);
  EXPECT_EQ(views[0].field("appVersion"), Const::VERSION());
  const auto launches = reportsOfHit(received, "install-tracking", "launch");
  ASSERT_EQ(launches.size(), 1u) << server.report();
  EXPECT_EQ(launches[0].field("advertiserId"), Const::INSTALL_TRACKER_ID());
  const auto sessions = reportsOfHit(received, "usage-analytics", "session");
  ASSERT_EQ(sessions.size(), 1u) << server.report();
  EXPECT_EQ(sessions[0].field("applicationKey"), Const::USAGE_ANALYTICS_KEY());
}

TEST(ProgramReports, WithoutAServerNoReportIsSentOrTried) {
  test_support::ProgramOptions options;
  options.captureLog = true;
  test_support::ProgramHarness harness(options);
  harness.start();
  // The launch goes at the start and the init screen view before the atlas loads; by the time
  // the components are made, both have been reported.
  for (int frame = 0; frame < 600 && !harness.ready(); ++frame) {
    harness.host.advance(test_support::ProgramHarness::FRAME);
  }
  ASSERT_TRUE(harness.ready());

  // The stand-ins still keep what they were sent, in their debug lines.
  EXPECT_TRUE(harness.log().contains("[Analytics] "));
  EXPECT_TRUE(harness.log().contains("[AppTracker] "));
  EXPECT_EQ(harness.log().countContaining("[Reports]"), 0);
  EXPECT_EQ(harness.log().countContaining("/collect"), 0);
  EXPECT_EQ(harness.program->runtime().http->pendingCount(), 0);
}

TEST(ProgramReports, AReportMadeAfterTheRunHasEndedGoesNowhere) {
  test_support::MakerServerProcess server;
  {
    test_support::ProgramOptions options;
    options.server = server.url();
    test_support::ProgramHarness harness(options);
    harness.start();
    for (int frame = 0; frame < 600 && !harness.ready(); ++frame) {
      harness.host.advance(test_support::ProgramHarness::FRAME);
    }
    ASSERT_TRUE(harness.ready());
  }
  // The facade keeps its tracker, and the tracker its sender, beyond the run; the HTTP client
  // the sender used is gone and must not be touched.
  ASSERT_TRUE(mobile::analytics::AnalyticsController::supprted);
  mobile::analytics::AnalyticsController::screenTracker("after the run");

  EXPECT_FALSE(anyLineHas(server.requestLines(), "after%20the%20run"));
}

}  // namespace
