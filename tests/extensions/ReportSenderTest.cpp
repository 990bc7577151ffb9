/*
 * Sends analytics hits as /collect requests and checks what arrives at a real server process, what
 * is logged and what is given up. A ReportSender hands a limited number of reports to the shared
 * HttpClient and keeps a limited backlog of the rest, dropping the oldest when that is full.
 * Requests advance only while the client is polled, so the tests pump it until the sender has
 * drained and only then compare the server's report. Server faults such as a delay or a closed
 * connection bring out the limits and the failure path.
 */
#include "extensions/analytics/ReportSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CollectorReport.h"
#include "extensions/analytics/AnalyticsExtension.h"
#include "extensions/analytics/UsageAnalyticsExtension.h"
#include "extensions/apptracker/AppTrackerExtension.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/testing/LogCapture.h"
#include "support/MakerServerProcess.h"

using extensions::ReportSender;
using platform::native::ExtensionRegistry;
using platform::testing::LogCapture;
using reports_test::pumpUntil;
using reports_test::receivedReports;
using reports_test::reportsOfHit;
using test_support::MakerServerProcess;

namespace {

constexpr const char* kPropertyId = "UA-12345678-1";
constexpr const char* kConversionKey = "0123456789abcdef0123456789ABCDEF";

TEST(CollectUrlTest, TheTypeBecomesTheHitAndEveryOtherFieldFollowsByName) {
  const nlohmann::json hit = {{"type", "exception"}, {"description", "CRASH - in lobby"}, {"fatal", true}};
  // "type" is used up as the hit and doesn't appear again under its own name. Spaces become %20,
  // and the boolean is written as the word true.
  EXPECT_EQ(ReportSender::collectUrl("http://host:1", "web-analytics", hit),
            "http://host:1/collect?service=web-analytics&hit=exception&description=CRASH%20-%20in%20lobby&fatal=true");
}

TEST(ReportSenderWithoutServerTest, NothingIsSentOrKept) {
  platform::net::HttpClient http;
  // One sender is called directly and the other serves the extension. Both share the client, so
  // pendingCount() would show a request from either.
  ReportSender sender(http, "");
  auto hits = extensions::registerAnalyticsExtension(std::make_shared<ReportSender>(http, ""));
  auto context = ExtensionRegistry::createContext(extensions::AnalyticsExtension::EXTENSION_ID);
  context->call("getTracker", {kPropertyId});
  context->call("sendScreenView", {kPropertyId, "init"});
  for (int i = 0; i < 10; ++i) sender.send(ReportSender::WEB_ANALYTICS, {{"type", "screenview"}});

  EXPECT_FALSE(sender.enabled());
  EXPECT_EQ(sender.waiting(), 0u);
  EXPECT_EQ(sender.inFlight(), 0);
  EXPECT_EQ(http.pendingCount(), 0);
  // The stand-in still keeps what it was sent.
  EXPECT_EQ(hits->hitsOfType("screenview").size(), 1u);
  ExtensionRegistry::clear();
}

class ReportSenderTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the registered extensions are let go while
  // http still exists.
  void TearDown() override { ExtensionRegistry::clear(); }

  bool drained(ReportSender& sender) {
    // Both counts matter: a waiting report goes out only when a request in flight has ended.
    // Failed reports must leave the counts too, or this runs into pumpUntil's ten seconds.
    return pumpUntil(http, [&] { return sender.inFlight() == 0 && sender.waiting() == 0; });
  }
  // A numbered event, to tell the reports of a burst apart at the server.
  static nlohmann::json numbered(int n) { return {{"type", "event"}, {"category", "burst"}, {"value", n}}; }
  // Each test starts its own server because the faults are fixed at the start. The reference
  // points into the optional and would dangle after a second call.
  MakerServerProcess& startServer(std::vector<std::string> faults = {}) {
    return server.emplace(MakerServerProcess::Options{{}, std::move(faults)});
  }

  // The client goes first: a connection it keeps open would hold up the server's stop.
  std::optional<MakerServerProcess> server;
  // Declared after server because members are destroyed in reverse order.
  platform::net::HttpClient http;
};

TEST_F(ReportSenderTest, HitsOfTheThreeStandInsReachTheCollectorWithTheirFields) {
  MakerServerProcess& collector = startServer();
  // The added slash must not spoil the path: the reports still have to arrive at /collect.
  auto sender = std::make_shared<ReportSender>(http, collector.url() + "/");
  extensions::registerAnalyticsExtension(sender);
  extensions::registerAppTrackerExtension(sender);
  extensions::registerUsageAnalyticsExtension(sender);
  LogCapture log;

  auto tracker = ExtensionRegistry::createContext(extensions::AnalyticsExtension::EXTENSION_ID);
  tracker->call("getTracker", {kPropertyId});
  // Name and version cause no report of their own; they travel as fields of later hits, as the
  // screen view shows.
  tracker->call("setAppName", {kPropertyId, "SUDOKU"});
  tracker->call("setAppVersion", {kPropertyId, "1.4.0"});
  tracker->call("sendScreenView", {kPropertyId, "level: 1 Game Mode: 3"});
  // Unescaped, the ampersand would end the label in the query, and the spaces and the accented
  // letter would not be valid in a URL.
  tracker->call("sendEvent", {kPropertyId, "lobby", "tap", "fish & chips é", 5});
  tracker->call("sendException", {kPropertyId, "CRASH - in lobby", true});
  auto installs = ExtensionRegistry::createContext(extensions::AppTrackerExtension::EXTENSION_ID);
  installs->call("init", {"1234", kConversionKey});
  installs->call("measureSession");
  auto usage = ExtensionRegistry::createContext(extensions::UsageAnalyticsExtension::EXTENSION_ID);
  usage->call("startSession", {"usage-key"});
  ASSERT_TRUE(drained(*sender));

  const auto received = receivedReports(collector.report());
  // Three web hits, one launch and one session. The setters add nothing, and init and
  // measureSession together make a single launch.
  ASSERT_EQ(received.size(), 5u) << collector.report();
  const auto web = [&](const char* hit) { return reportsOfHit(received, "web-analytics", hit); };
  ASSERT_EQ(web("screenview").size(), 1u);
  EXPECT_EQ(web("screenview")[0].field("screenName"), "level: 1 Game Mode: 3");
  EXPECT_EQ(web("screenview")[0].field("trackingId"), kPropertyId);
  EXPECT_EQ(web("screenview")[0].field("appName"), "SUDOKU");
  EXPECT_EQ(web("screenview")[0].field("appVersion"), "1.4.0");
  ASSERT_EQ(web("event").size(), 1u);
  EXPECT_EQ(web("event")[0].field("category"), "lobby");
  EXPECT_EQ(web("event")[0].field("action"), "tap");
  EXPECT_EQ(web("event")[0].field("label"), "fish & chips é");
  EXPECT_EQ(web("event")[0].field("value"), "5");
  ASSERT_EQ(web("exception").size(), 1u);
  EXPECT_EQ(web("exception")[0].field("description"), "CRASH - in lobby");
  EXPECT_EQ(web("exception")[0].field("fatal"), "true");
  const auto launches = reportsOfHit(received, "install-tracking", "launch");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].field("advertiserId"), "1234");
  EXPECT_EQ(launches[0].field("trackingEnabled"), "false");
  // The key was given to init but must not leave the program. The count is checked since field()
  // would turn a missing field into "(absent)".
  EXPECT_EQ(launches[0].fields.count("conversionKey"), 0u);
  const auto sessions = reportsOfHit(received, "usage-analytics", "session");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].field("applicationKey"), "usage-key");
  // Delivered reports leave nothing in the log but the stand-ins' own lines.
  EXPECT_EQ(log.countContaining("[Reports]"), 0);
  EXPECT_EQ(log.countContaining("[HttpClient]"), 0);
}

TEST_F(ReportSenderTest, AServerThatClosesAtOnceCostsTheCallerNothingAndIsOnlyADebugLine) {
  MakerServerProcess& collector = startServer({"/collect=close"});
  ReportSender sender(http, collector.url());
  LogCapture log;
  for (int n = 0; n < 6; ++n) {
    // Each send is timed alone, so one blocking call can't hide behind five quick ones.
    const auto before = std::chrono::steady_clock::now();
    sender.send(ReportSender::WEB_ANALYTICS, numbered(n));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    http.poll();
  }
  ASSERT_TRUE(drained(sender));

  // One line per failed report, six in all, and the client itself stays silent about them.
  EXPECT_EQ(log.countContaining("[Reports] web-analytics event not delivered: "), 6);
  EXPECT_EQ(log.countContaining("[HttpClient]"), 0);
  EXPECT_TRUE(receivedReports(collector.report()).empty());
}

TEST_F(ReportSenderTest, BehindASlowServerTheOldestWaitingReportsGiveWayWithOneLine) {
  MakerServerProcess& collector = startServer({"/collect=delay:600"});
  // At most two requests in flight and five reports waiting, so 12 - 2 - 5 = 5 reports are
  // dropped.
  ReportSender sender(http, collector.url(), {2, 5});
  LogCapture log;
  // 0 and 1 go out at once and hang at the server; 2 to 6 are pushed out of the backlog by
  // 7 to 11, which wait.
  const auto before = std::chrono::steady_clock::now();
  for (int n = 0; n < 12; ++n) {
    sender.send(ReportSender::WEB_ANALYTICS, numbered(n));
    http.poll();
  }
  // The bound is below the server's 600 ms delay: no answer can have freed a place yet, so the
  // counts below are exact.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
  EXPECT_EQ(sender.inFlight(), 2);
  EXPECT_EQ(sender.waiting(), 5u);
  EXPECT_EQ(sender.dropped(), 5u);
  // Together the two counts show that the only line is the one about dropping, although five
  // reports were lost.
  EXPECT_EQ(log.countContaining("[Reports]"), 1);
  EXPECT_EQ(log.countContaining("the oldest are dropped"), 1);

  collector.clearFaults();
  ASSERT_TRUE(drained(sender));
  std::vector<std::string> values;
  for (const auto& received : receivedReports(collector.report())) values.push_back(received.field("value"));
  // With two requests at a time the order of arrival isn't fixed. Sorting as numbers keeps 10 and
  // 11 behind 9, where text order would put them before 7.
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return std::stoi(a) < std::stoi(b); });
  EXPECT_EQ(values, (std::vector<std::string>{"0", "1", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(log.countContaining("[Reports]"), 1);
}

TEST_F(ReportSenderTest, ABurstAfterTheBacklogDrainedGetsItsOwnLine) {
  MakerServerProcess& collector = startServer({"/collect=delay:100"});
  // One in flight and one waiting: in each burst report 2 pushes out 1, and 3 pushes out 2.
  ReportSender sender(http, collector.url(), {1, 1});
  LogCapture log;
  for (int burst = 0; burst < 2; ++burst) {
    // 0 goes out, 1 and 2 give way to 3.
    for (int n = 0; n < 4; ++n) sender.send(ReportSender::WEB_ANALYTICS, numbered(n));
    // Draining ends the burst; without it the second round would count as the same overflow and
    // add no line.
    ASSERT_TRUE(drained(sender));
  }
  // The count runs on across bursts, two drops in each, while the log gets one line per burst.
  EXPECT_EQ(sender.dropped(), 4u);
  EXPECT_EQ(log.countContaining("the oldest are dropped"), 2);
}

TEST_F(ReportSenderTest, DetachingCancelsWhatIsInFlightAndStopsSending) {
  MakerServerProcess& collector = startServer({"/collect=delay:1000"});
  ReportSender sender(http, collector.url(), {2, 5});
  for (int n = 0; n < 4; ++n) sender.send(ReportSender::WEB_ANALYTICS, numbered(n));
  // No poll has run yet, so send() itself hands the first two to the client; the other two wait.
  // The long delay keeps both requests open until detach().
  ASSERT_EQ(http.pendingCount(), 2);

  sender.detach();
  // After detaching, a report is neither sent nor queued, so the counts below stay at zero.
  sender.send(ReportSender::WEB_ANALYTICS, numbered(4));
  EXPECT_EQ(http.pendingCount(), 0);
  EXPECT_EQ(sender.inFlight(), 0);
  EXPECT_EQ(sender.waiting(), 0u);
}

}  // namespace
