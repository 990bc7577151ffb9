/*
 * Checks that a usage session starts with the given key, and that a missing extension or a refused
 * key leaves no session and throws nothing. The extension is registered first, since startSession
 * needs it in place.
 */
#include "ServiceTest.h"
#include "extensions/analytics/UsageAnalyticsExtension.h"

using mobile::analytics::UsageAnalytics;

namespace {
// Adds nothing to the base fixture but its own suite name.
class UsageAnalyticsTest : public services_test::ServiceTest {};
}  // namespace

TEST_F(UsageAnalyticsTest, TheSessionStartsWithTheApplicationKey) {
  const auto sessions = extensions::registerUsageAnalyticsExtension();
  UsageAnalytics::startSession("K3Y7ABCDEFGHIJ123456");

  EXPECT_TRUE(UsageAnalytics::hasSession());
  ASSERT_EQ(sessions->hits().size(), 1u);
  EXPECT_EQ(sessions->hits()[0]["applicationKey"], "K3Y7ABCDEFGHIJ123456");
}

TEST_F(UsageAnalyticsTest, WithoutTheExtensionThereIsNoSessionAndNoError) {
  EXPECT_NO_THROW(UsageAnalytics::startSession("K3Y7ABCDEFGHIJ123456"));
  EXPECT_FALSE(UsageAnalytics::hasSession());
  // A missing extension is an expected case, so it must not leave a line in the log either.
  EXPECT_TRUE(linesOf("ExtensionContext").empty());
}

TEST_F(UsageAnalyticsTest, ARefusedKeyLeavesNoSession) {
  const auto sessions = extensions::registerUsageAnalyticsExtension();
  EXPECT_NO_THROW(UsageAnalytics::startSession(""));
  EXPECT_FALSE(UsageAnalytics::hasSession());
  // The refused key must not be recorded as a session by the extension.
  EXPECT_TRUE(sessions->hits().empty());
}
