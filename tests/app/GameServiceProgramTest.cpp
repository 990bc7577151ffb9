// The desktop game carries its game service and its more-games link: a run signs the system's
// user in and keeps a best time, and the next run over the same data folder finds it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/gameservice/GameServiceExtension.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace {

// The shipped descriptor's board of the first level of mode 3.
constexpr const char* kClassicVeryEasy = "CgkIPtYgjmUhBeEAIQ";

struct GameRun : test_support::ProgramHarness {
  explicit GameRun(const std::filesystem::path& data) : ProgramHarness(options(data)) {
    start();
    EXPECT_TRUE(runUntilShown("lobby"));
    status().currentGameMode = 3;
    status().currentGameLevel = 1;
  }
  static test_support::ProgramOptions options(const std::filesystem::path& data) {
    test_support::ProgramOptions o;
    o.dataDir = data;
    o.captureLog = true;
    return o;
  }
  sudoku::controller::GoogleGamesController& gpg() { return *controllers().gameService; }
  // A couple of frames: the service's results arrive.
  void turns() { host.advance(0.3); }
};

}  // namespace

TEST(GameServiceProgram, ABestTimeOfOneRunIsOnTheBoardOfTheNext) {
  const test_support::TempFolder data("gameservice-data");
  const std::string player = extensions::systemUserName().empty() ? "Player" : extensions::systemUserName();
  {
    GameRun first(data.path());
    EXPECT_TRUE(first.log().has("[GPG] Harness Loaded version: 2_1_0"));
    first.gpg().signIn();
    first.turns();
    first.gpg().submitScore(75);
    first.turns();
    EXPECT_TRUE(first.log().has(std::string("[GPG] Score 75 submitted to leaderboard ") + kClassicVeryEasy));
    first.gpg().showLeaderboard();
    ASSERT_TRUE(first.host.alerts().pending());
    EXPECT_EQ(first.host.alerts().pending()->title, "Classic - Very Easy");
    EXPECT_EQ(first.host.alerts().pending()->message, "1. " + player + "  1:15");
    ASSERT_TRUE(first.host.answerAlert(0));
    first.turns();
    EXPECT_TRUE(first.log().has("[GPG] Games View dismissed."));
  }
  GameRun second(data.path());
  // A run of its own: nobody is signed in until it signs in.
  second.gpg().signIn();
  EXPECT_TRUE(second.log().has("[GPG] Attempting to sign in..."));
  second.turns();
  second.gpg().loadScores();
  second.turns();
  EXPECT_TRUE(second.log().has(std::string("[GPG] Loaded 1 scores for board ") + kClassicVeryEasy));
}

TEST(GameServiceProgram, MoreGamesSearchesTheStoreForTheMakersGames) {
  const test_support::TempFolder data("moregames-data");
  GameRun run(data.path());
  run.controllers().moreGames->showMoreGames();
  EXPECT_EQ(run.links().opened(), std::vector<std::string>{"market://search?q=pub:Oakrim%20Games"});
}
