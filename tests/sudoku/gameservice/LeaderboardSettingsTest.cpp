/*
 * Parses application descriptors and checks which leaderboard id ends up under which level, with
 * one table for mode 3 and one for mode 4. Small descriptors built from a case's elements cover
 * what is kept and what is dropped; the game's own application.xml is then read from the asset
 * folder and checked for completeness.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/testing/LogCapture.h"
#include "sudoku/configuration/ApplicationDescriptor.h"

using sudoku::configuration::ApplicationDescriptor;

namespace {

// Supplies the root element and its namespace, so that a case holds only the elements it is about.
ApplicationDescriptor withBody(const std::string& body) {
  return ApplicationDescriptor::parse(R"(<application xmlns="urn:oakrim:sudoku:application:1">)" + body +
                                      "</application>");
}

// Both maps are compared whole, so an entry too many fails a case just as a missing one does.
struct BoardsCase {
  const char* name;
  std::string leaderboards;
  std::map<int, std::string> classic;
  std::map<int, std::string> advanced;
};

class LeaderboardSettings : public ::testing::TestWithParam<BoardsCase> {};

}  // namespace

TEST_P(LeaderboardSettings, EachModeAndLevelGetsItsBoard) {
  const platform::testing::LogCapture quiet;
  const auto descriptor = withBody("<leaderboards>" + GetParam().leaderboards + "</leaderboards>");
  EXPECT_EQ(descriptor.leaderboards3x3, GetParam().classic);
  EXPECT_EQ(descriptor.leaderboards4x4, GetParam().advanced);
}

// A dropped element does not end the reading: after modes 0, "three" and none, and levels 0 and 5,
// the last element is still kept. An empty id is left out in both spellings, and for a repeated
// mode and level the earlier id stays.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, LeaderboardSettings,
    ::testing::Values(
        BoardsCase{
            "BothModes",
            R"(<leaderboard mode="3" level="1">A1</leaderboard><leaderboard mode="4" level="4">B4</leaderboard>)",
            {{1, "A1"}},
            {{4, "B4"}}},
        BoardsCase{"OtherModesAndLevelsAreLeftOut",
                   R"(<leaderboard mode="0" level="1">M0</leaderboard><leaderboard mode="3" level="0">L0</leaderboard>
                      <leaderboard mode="3" level="5">L5</leaderboard><leaderboard mode="three" level="2">T</leaderboard>
                      <leaderboard level="2">NoMode</leaderboard><leaderboard mode="4" level="2">Kept</leaderboard>)",
                   {},
                   {{2, "Kept"}}},
        BoardsCase{"EmptyIdsAreLeftOut",
                   R"(<leaderboard mode="3" level="1"></leaderboard><leaderboard mode="3" level="2"/>)",
                   {},
                   {}},
        BoardsCase{
            "TheFirstOfTwoForOneBoardCounts",
            R"(<leaderboard mode="3" level="3">First</leaderboard><leaderboard mode="3" level="3">Second</leaderboard>)",
            {{3, "First"}},
            {}}),
    [](const auto& row) { return std::string(row.param.name); });

// One set collects the ids of both tables, so an id shared between modes would lower the count: 2
// tables of 4 levels reach 8 only if all differ.
TEST(LeaderboardSettingsShipped, TheGameNamesEightDistinctBoardsAndItsPublisher) {
  std::ifstream in(std::string(SUDOKU_ASSET_DIR) + "/application.xml");
  std::stringstream text;
  text << in.rdbuf();
  const auto descriptor = ApplicationDescriptor::parse(text.str());
  std::set<std::string> ids;
  for (const auto* boards : {&descriptor.leaderboards3x3, &descriptor.leaderboards4x4}) {
    ASSERT_EQ(boards->size(), 4u);
    for (int level = 1; level <= 4; ++level) {
      // Has to stop the test when a level is missing, because at() would throw. With the size
      // fixed at 4, finding levels 1 to 4 also rules out any other level.
      ASSERT_TRUE(boards->contains(level)) << level;
      EXPECT_EQ(boards->at(level).size(), 18u) << boards->at(level);
      ids.insert(boards->at(level));
    }
  }
  EXPECT_EQ(ids.size(), 8u);
  EXPECT_EQ(descriptor.storePublisher, "Oakrim Games");
}
