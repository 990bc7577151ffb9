/*
 * Checks how the application directory is chosen from a list of candidates: the first folder with
 * Sudoku_Game.xml wins, and the log tells which one was taken or that none was. The first two
 * tests lay out small folders under a temporary directory and pass them in; the last runs the real
 * lookup against the build tree. Each reads the outcome from both the returned path and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AssetLocation.h"
#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(AssetLocation, TakesTheFirstFolderHoldingTheGameAndSaysWhichAndWhatWasPassedOver) {
  const test_support::TempFolder temp("asset-location");
  const fs::path& dir = temp.path();
  const fs::path complete = dir / "complete", other = dir / "other", incomplete = dir / "incomplete",
                 missing = dir / "missing";
  for (const auto& d : {complete, other, incomplete}) fs::create_directories(d);
  std::ofstream(complete / "Sudoku_Game.xml") << "<game/>";
  std::ofstream(other / "Sudoku_Game.xml") << "<game/>";
  std::ofstream(incomplete / "atlas.xml") << "<atlas/>";

  struct Case {
    std::vector<fs::path> candidates;
    fs::path chosen;
    std::vector<fs::path> passedOver;  // folders there but without the game
  };
  // In the last row incomplete exists without the game and gets a line, missing gets none, and
  // other wins before complete is looked at, so one "; not used" line is expected. A usable folder
  // after the winner, as in the first row, is not reported.
  const std::vector<Case> cases = {
      {{complete, other}, complete, {}},
      {{missing, complete}, complete, {}},
      {{incomplete, missing, other, complete}, other, {incomplete}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.string());
    platform::testing::LogCapture logs;
    EXPECT_EQ(app::chooseAssetDirectory(c.candidates), c.chosen.string());
    EXPECT_TRUE(logs.has("[Program] application directory " + c.chosen.string()));
    EXPECT_EQ(logs.countContaining("; not used"), static_cast<int>(c.passedOver.size()));
    for (const auto& p : c.passedOver) {
      EXPECT_TRUE(logs.has("[Program] '" + p.string() + "' has no Sudoku_Game.xml; not used"));
    }
    EXPECT_FALSE(logs.contains("no application directory"));
  }
}

TEST(AssetLocation, WithoutAnyUsableFolderOneErrorNamesEveryFolderTried) {
  const test_support::TempFolder temp("asset-location-none");
  const fs::path& dir = temp.path();
  fs::create_directories(dir / "empty");
  const std::vector<fs::path> candidates = {dir / "empty", dir / "missing"};
  platform::testing::LogCapture logs;
  // The path returned is the first candidate, which is also the only one of the two that exists.
  EXPECT_EQ(app::chooseAssetDirectory(candidates), (dir / "empty").string()) << "the game still runs";
  EXPECT_EQ(logs.countContaining("no application directory"), 1);
  EXPECT_TRUE(logs.has("[Program] no application directory holds Sudoku_Game.xml (tried '" + (dir / "empty").string() +
                       "', '" + (dir / "missing").string() +
                       "'); the game runs without its pictures, sounds and texts, from '" + (dir / "empty").string() +
                       "'"));
  // The line for a successful choice would go on with an absolute path, hence the slash; the
  // error's own "application directory holds" does not match.
  EXPECT_FALSE(logs.contains("application directory /"));

  logs.clear();
  // An empty list has no folder to fall back on, so a fixed relative name comes back.
  EXPECT_EQ(app::chooseAssetDirectory({}), "assets");
  EXPECT_TRUE(logs.contains("no application directory holds Sudoku_Game.xml (tried nothing)"));
}

TEST(AssetLocation, TheBuiltGameFindsTheBuildTreesAssets) {
  platform::testing::LogCapture logs;
  const std::string found = app::findAssetDirectory();
  // The lookup returns a canonical path, so the build's path is normalised too before the two are
  // compared as text.
  EXPECT_EQ(found, fs::weakly_canonical(SUDOKU_ASSET_DIR).string());
  EXPECT_TRUE(logs.has("[Program] application directory " + found));
}
