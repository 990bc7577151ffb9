/*
 * Checks a leaderboard and achievement service through the extension registry. The fixture
 * registers the service, opens a context and records each status notice in heard as "code level".
 * A call hands back its result at once, while the tests run ExtensionRegistry::poll() before they
 * look at heard for notices.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "extensions/gameservice/GameServiceExtension.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/headless/ScriptedAlertDialog.h"
#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

using extensions::GameServiceExtension;
using platform::native::ExtensionRegistry;

TEST(GameServiceTimes, ShowAsMinutesAndSecondsAndHoursPastTheHour) {
  // Minutes get a leading zero only behind an hour: 65 s is 1:05, but 3725 s is 1:02:05.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {0, "0:00"}, {9, "0:09"}, {65, "1:05"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {-5, "-0:05"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameServiceExtension::formatTime(seconds), text) << seconds;
  // The lowest 64-bit value has no positive counterpart, so it can't be negated before it is split
  // up. Its 9223372036854775808 seconds are 2562047788015215 hours and 1808 seconds, hence 30:08.
  EXPECT_EQ(GameServiceExtension::formatTime(std::numeric_limits<std::int64_t>::min()), "-2562047788015215:30:08");
}

class GameServiceStandIn : public ::testing::Test {
 protected:
  GameServiceStandIn() {
    extensions::registerGameServiceExtension({storage, alerts, "", {}});
    context = ExtensionRegistry::createContext(GameServiceExtension::EXTENSION_ID);
    context->addStatusListener(
        [this](const std::string& code, const std::string& level) { heard.push_back(code + " " + level); });
  }
  // Runs before the members are destroyed, so the registry is cleared while storage, alerts and
  // heard still exist.
  ~GameServiceStandIn() override { ExtensionRegistry::clear(); }

  platform::testing::LogCapture log;
  test_support::TempFolder folder{"standin"};
  platform::io::PrivateStorage storage{folder.path()};
  platform::native::ScriptedAlertDialog alerts;
  std::shared_ptr<platform::native::ExtensionContext> context;
  std::vector<std::string> heard;
};

TEST_F(GameServiceStandIn, CallsOfTheWrongShapeFailWithoutAResult) {
  // Signed in first, so that a missing player can't be what makes the calls below fail; the notice
  // this causes is delivered and then discarded.
  ASSERT_EQ(context->call("signIn"), nlohmann::json(true));
  ExtensionRegistry::poll();
  heard.clear();
  const std::vector<std::pair<std::string, std::vector<nlohmann::json>>> calls = {
      {"loadScores", {"B1", 3, false}}, {"loadScores", {"B1", -1, false}}, {"loadScores", {"B1", 2}},
      {"submitScore", {"B1", "fast"}},  {"submitScore", {"B1", 1.5}},      {"showLeaderboard", {}},
      {"noSuchFunction", {}},
  };
  // Null marks a failed call; a view refused for want of a player answers false instead.
  for (const auto& [function, args] : calls) EXPECT_TRUE(context->call(function, args).is_null()) << function;
  ExtensionRegistry::poll();
  EXPECT_EQ(heard, std::vector<std::string>{});
  EXPECT_FALSE(alerts.pending());
}

TEST_F(GameServiceStandIn, NobodySignedInSeesNoViewAndAPlayerWithoutANameIsPlayer) {
  for (const char* show : {"showAllLeaderboards", "showAchievements"}) {
    EXPECT_EQ(context->call(show), nlohmann::json(false)) << show;
  }
  EXPECT_EQ(context->call("showLeaderboard", {"B1"}), nlohmann::json(false));
  EXPECT_TRUE(context->call("getPlayerId").is_null());
  EXPECT_FALSE(alerts.pending());

  context->call("signIn");
  ExtensionRegistry::poll();
  ASSERT_EQ(heard.size(), 1u);
  const std::string id = context->call("getPlayerId").get<std::string>();
  EXPECT_EQ(heard[0], "signInSucceeded " + nlohmann::json({{"playerId", id}, {"playerName", "Player"}}).dump());
}
