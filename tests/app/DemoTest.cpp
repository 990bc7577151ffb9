// The demo plays on whatever record its data folder holds: an unfinished game there brings up the
// lobby's alert, which the demo answers with a new game before playing it through as always.
// (The whole script runs, a few seconds: the script is what is tested.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "app/ScreenDriver.h"
#include "sudoku/model/SavedBoard.h"
#include "sudoku/utils/PlayerInfoStoredData.h"
#include "sudoku/utils/PlayerRecordCodec.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using sudoku::model::SavedBoard;
using sudoku::utils::PlayerInfoStoredData;
using sudoku::utils::PlayerRecordCodec;

namespace {

// A record holding an unfinished Classic game at level 2: a complete grid with two blanks in each
// row, 42 seconds played.
PlayerInfoStoredData recordWithAnUnfinishedClassicGame() {
  SavedBoard::Matrix numbers(16, std::vector<int>(16, 0)), spaces(16, std::vector<int>(16, 1)),
      used(16, std::vector<int>(16, 0));
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      numbers[r][c] = (3 * (r % 3) + r / 3 + c) % 9 + 1;
      spaces[r][c] = (r + c) % 9 < 2 ? 0 : 1;
      used[r][c] = spaces[r][c] == 1 ? numbers[r][c] : 0;
    }
  }
  PlayerInfoStoredData record;
  record.gamemode = 3;
  record.level = 2;
  record.hint = 7;
  record.gametime = 42;
  record.numbers = SavedBoard::toText(numbers);
  record.spaces = SavedBoard::toText(spaces);
  record.usednumbers = SavedBoard::toText(used);
  return record;
}

PlayerInfoStoredData recordIn(const fs::path& folder) {
  std::ifstream in(folder / "savegame.bin", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto record = PlayerRecordCodec::decode(bytes, error);
  EXPECT_TRUE(record) << error;
  return record.value_or(PlayerInfoStoredData{});
}

}  // namespace

TEST(Demo, OnAFolderWithAnUnfinishedGameItStartsANewOneAndPlaysItThrough) {
  const test_support::TempFolder data("demo-data");
  {
    const auto bytes = PlayerRecordCodec::encode(recordWithAnUnfinishedClassicGame());
    std::ofstream(data / "savegame.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  test_support::ProgramOptions options;
  options.dataDir = data.path();
  options.seed = 7;
  options.captureLog = true;
  test_support::ProgramHarness run(options);
  run.start();
  app::ScreenDriver driver(run.host.app(), *run.program, [&run](double seconds) { run.host.advance(seconds); });

  EXPECT_EQ(app::runDemo(driver, run.host.alerts()), 0);

  const auto& alerts = run.host.alerts().history();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Classic - Easy");
  EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"New Game", "Continue"}));
  EXPECT_FALSE(run.host.alerts().isShowing());
  EXPECT_TRUE(run.log().has("[Demo] answered 'Classic - Easy' with New Game"));
  EXPECT_TRUE(run.log().has("[Demo] finished"));
  // The new game, at the demo's level 1, was won; the old one is gone with it.
  const PlayerInfoStoredData after = recordIn(data.path());
  EXPECT_EQ(after.gametime, -1);
  EXPECT_EQ(after.level, 1);
  EXPECT_LT(after.bestTime0, PlayerInfoStoredData::NONE_YET);
}

TEST(Demo, OnTheApplicationsManualWallClockTheGamesClockFollowsTheFramesItPlays) {
  const test_support::TempFolder data("demo-clock-data");
  test_support::ProgramOptions options;
  options.dataDir = data.path();
  options.seed = 7;
  test_support::ProgramHarness run(options);
  run.start();
  auto& app = run.host.app();
  const double wallBefore = run.host.wallClock().now(), framesBefore = app.frameClock().now();

  // The headless demo's own way of playing: the program's loop stepped frame by frame.
  EXPECT_EQ(app::runDemo(app, *run.program, "", run.host.alerts(), &run.host.wallClock()), 0);

  const double played = app.frameClock().now() - framesBefore;
  EXPECT_GT(played, 10);
  EXPECT_NEAR(run.host.wallClock().now() - wallBefore, played, 1e-6) << "one frame of wall time each frame";
  // The game's clock runs on wall timers: it counted the seconds the game was played in frames.
  const PlayerInfoStoredData after = recordIn(data.path());
  EXPECT_GE(after.bestTime0, 3);
  EXPECT_LT(after.bestTime0, played);
}
