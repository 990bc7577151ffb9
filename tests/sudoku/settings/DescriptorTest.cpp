/*
 * Runs the game from a copied application directory with an edited application.xml and checks that
 * the descriptor's version and store package reach the player. The helper edits the copy before
 * the game starts; each test then drives the game by taps or an alert answer and looks at the row
 * labels and opened links. The temporary folder is declared before the program, so it is destroyed
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/settings/SettingsTestSupport.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A copy of the application directory in `folder` whose descriptor says `version` and
// `storePackage` (none: the element is left out).
fs::path applicationDirectoryWith(const test_support::TempFolder& folder, const std::string& version,
                                  const std::string* storePackage) {
  const fs::path dir = folder / "app";
  fs::copy(SUDOKU_ASSET_DIR, dir, fs::copy_options::recursive);
  std::ifstream in(dir / "application.xml");
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  // Replaces the text of an element that the descriptor must already have; without a match nothing
  // is added. Version and package go in as regex replacement texts, where a dollar sign would have
  // a special meaning.
  std::string descriptor = std::regex_replace(text.str(), std::regex("<versionNumber>[^<]*</versionNumber>"),
                                              "<versionNumber>" + version + "</versionNumber>");
  // The pattern takes in the white space before the element, so leaving the element out leaves no
  // blank line behind.
  descriptor = std::regex_replace(descriptor, std::regex("\\s*<storePackage>[^<]*</storePackage>"),
                                  storePackage ? "\n  <storePackage>" + *storePackage + "</storePackage>" : "");
  // The unnamed stream is closed at the end of this statement, so the file is complete before a
  // program reads it.
  std::ofstream(dir / "application.xml") << descriptor;
  return dir;
}

}  // namespace

TEST(SettingsDescriptor, TheLastRowShowsTheVersionAndTheRateRowItsStorePage) {
  const std::string package = "com.example.sudoku";
  const test_support::TempFolder folder("1.0.3");
  settings::RunningProgram s("en", applicationDirectoryWith(folder, "1.0.3", &package).string());
  s.openSettings();
  const auto& list = *s.settingsView().groupList();
  EXPECT_EQ(list.item(settings::VERSION)->label, "v1.0.3");
  s.tapRow(settings::RATE);
  EXPECT_EQ(s.links().opened(), std::vector<std::string>{"market://details?id=com.example.sudoku"});
}

TEST(SettingsDescriptor, TheRatingPromptOpensTheStorePageOfTheDescriptorsPackage) {
  const std::string package = "com.example.sudoku";
  const test_support::TempFolder folder("ratebox");
  const fs::path appDir = applicationDirectoryWith(folder, "1.0.4", &package);
  // Both launches share this folder, which is how the second one knows of the first. The first
  // program ends with its block, before the second starts.
  const fs::path data = folder / "data";
  { settings::RunningProgram first("en", appDir.string(), 640, 960, data); }
  // The prompt comes with the second launch.
  settings::RunningProgram second("en", appDir.string(), 640, 960, data);
  ASSERT_TRUE(second.host.answerAlert(0)) << "no rating prompt";
  second.host.advance(0.1);
  // The prompt opens the web address of the store page, whereas the rate row opens the market
  // address for the same package.
  EXPECT_EQ(second.links().opened(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.sudoku"});
}

TEST(SettingsDescriptor, WithoutAStorePackageTheRateRowOpensNothing) {
  platform::testing::LogCapture warnings(platform::log::Level::Warn);
  const test_support::TempFolder folder("nopackage");
  settings::RunningProgram s("en", applicationDirectoryWith(folder, "2.1.0", nullptr).string());
  s.openSettings();
  s.tapRow(settings::RATE);
  EXPECT_TRUE(s.links().opened().empty());
  EXPECT_EQ(s.settingsView().groupList()->item(settings::VERSION)->label, "v2.1.0");
  // The screen carries on: the row is released and the back button still closes the settings.
  s.host.advance(0.3);
  EXPECT_EQ(s.settingsView().groupList()->selectedIndex(), -1);
  s.tapOn(*s.settingsView().backButton());
  s.settle();
  EXPECT_TRUE(s.navigation().popUpsAdded().empty());
  EXPECT_TRUE(warnings.has("[ConfigMediator] no store package in the application descriptor: no store page"));
}
