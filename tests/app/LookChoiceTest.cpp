// Which look the game draws: the rule, the player's remembered choice, and real runs of the
// built game over a data folder that remembers it.

#include "app/LookChoice.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Look.h"
#include "platform/io/PrivateStorage.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/settings/SettingsTestSupport.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::Look;
// Stands for a look that nobody forced, chose or reported. It compares directly with the
// std::optional<Look> results below and fills the empty columns of the rule table.
constexpr auto kNone = std::nullopt;

using GameRun = test_support::ShellRun;

// The built game, headless, up to its first frame, over `data`.
GameRun runGameUntilFirstFrame(const fs::path& data, const std::string& more = "", const std::string& env = "") {
  // The variables in `env` come first so that the shell sets them for this one command. `more` is
  // pasted unquoted, so "--look dark" reaches the game as two arguments. Error output is folded
  // into the same text, which lets the tests search log lines and complaints alike.
  return test_support::runShell(env + " SUDOKU_FIRST_FRAME=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                SUDOKU_BINARY + "' --headless --lang en --data-dir '" + data.string() + "' " + more +
                                " 2>&1");
}

// The look is judged by a log line alone, so a run that ended before writing it also counts as not
// dark. Tests that expect a dark run therefore look at its exit status as well.
bool drawsDark(const GameRun& run) { return run.output.find("[Look] drawing the dark look") != std::string::npos; }

}  // namespace

TEST(LookRule, TheRunThenThePlayerThenTheDesktopThenLight) {
  const struct {
    std::optional<Look> forced, player, desktop;
    Look expected;
  } cases[] = {
      // The player's switch unset: the desktop decides, light when it says nothing.
      {kNone, kNone, kNone, Look::Light},
      {kNone, kNone, Look::Light, Look::Light},
      {kNone, kNone, Look::Dark, Look::Dark},
      // Set: it wins over the desktop either way.
      {kNone, Look::Light, kNone, Look::Light},
      {kNone, Look::Light, Look::Dark, Look::Light},
      {kNone, Look::Dark, kNone, Look::Dark},
      {kNone, Look::Dark, Look::Light, Look::Dark},
      // Forced for the run: over everything.
      {Look::Light, Look::Dark, Look::Dark, Look::Light},
      {Look::Dark, Look::Light, Look::Light, Look::Dark},
      {Look::Dark, kNone, kNone, Look::Dark},
  };
  // On a failure the message lists forced, player and desktop in that order, with "-" for an unset
  // one, so the table row can be found again.
  for (const auto& c : cases) {
    EXPECT_EQ(app::chooseLook(c.forced, c.player, c.desktop), c.expected)
        << (c.forced ? platform::lookName(*c.forced) : "-") << " " << (c.player ? platform::lookName(*c.player) : "-")
        << " " << (c.desktop ? platform::lookName(*c.desktop) : "-");
  }
}

TEST(LookChoice, ThePlayersChoiceIsAFileOfItsOwnAndADesktopChangeCountsOnlyWithoutIt) {
  const test_support::TempFolder data("look");
  platform::io::PrivateStorage storage(data.path().string());
  {
    // The controller lives in a block of its own because its end is part of the test: the checks
    // after the block read the state it leaves behind.
    app::LookController look(SUDOKU_ASSET_DIR, kNone, app::readPlayerLook(data.path()), Look::Light);
    look.rememberIn(&storage);
    EXPECT_EQ(look.look(), Look::Light);
    look.desktopChanged(Look::Dark);
    EXPECT_EQ(look.look(), Look::Dark) << "nothing overrides the desktop yet";
    EXPECT_EQ(platform::LookState::current(), Look::Dark);
    EXPECT_FALSE(fs::exists(data / app::kLookChoiceFile)) << "following the desktop is no choice";

    // The desktop is dark at this point, so light can only come from the player. The same desktop
    // change is then sent again to show that it no longer counts.
    look.choose(Look::Light);
    EXPECT_EQ(test_support::TempFolder::readFile(data / app::kLookChoiceFile), "light\n");
    look.desktopChanged(Look::Dark);
    EXPECT_EQ(look.look(), Look::Light) << "the player's choice stands";
    look.choose(Look::Dark);
    EXPECT_EQ(test_support::TempFolder::readFile(data / app::kLookChoiceFile), "dark\n");
  }
  // LookState is shared by the whole process. The last look chosen was dark, yet the controller's
  // end puts light back, so a later test does not start dark; only the file still holds the
  // choice.
  EXPECT_EQ(platform::LookState::current(), Look::Light) << "a finished run leaves the light look";
  EXPECT_EQ(app::readPlayerLook(data.path()), Look::Dark);
  // Nothing but the one file, and no partial file left beside it.
  int files = 0;
  // The storage's lock file is passed over, so a leftover partial file would raise the count to 2.
  for (const auto& entry : fs::directory_iterator(data.path())) {
    if (entry.path().filename() != platform::io::PrivateStorage::LOCK_FILE_NAME) ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(LookChoice, AFileThatNamesNoLookIsNoChoice) {
  const test_support::TempFolder data("look");
  // The whole text has to be one look's name: "darkness" begins with one and "dark dark" holds
  // two, and neither counts.
  for (const char* text : {"", "purple\n", "darkness", "dark dark\n"}) {
    test_support::TempFolder::writeFile(data / app::kLookChoiceFile, text);
    // A new capture for each text keeps the count to that one read: exactly one line tells of the
    // rejected file.
    platform::testing::LogCapture log;
    EXPECT_EQ(app::readPlayerLook(data.path()), kNone) << text;
    EXPECT_EQ(log.countContaining("[Look]"), 1) << text;
  }
  // Capitals, surrounding blanks and a Windows line end are forgiven, so a file edited by hand
  // still counts.
  test_support::TempFolder::writeFile(data / app::kLookChoiceFile, " Dark \r\n");
  EXPECT_EQ(app::readPlayerLook(data.path()), Look::Dark);
  EXPECT_EQ(app::readPlayerLook(data / "nowhere"), kNone);
}

TEST(LookChoice, TheSwitchTurnedInOneRunIsTheLookOfTheNextRunOfTheGame) {
  const test_support::TempFolder folder("look-runs");
  const fs::path data = folder / "data";
  EXPECT_FALSE(drawsDark(runGameUntilFirstFrame(data))) << "light by default";
  {
    // This run lives inside the test process and turns the switch by a real tap. The block ends it
    // before the built game opens the same data folder.
    settings::RunningProgram first("en", "", 640, 960, data);
    first.openSettings();
    first.tapOn(*first.settingsView().lookToggle());
    EXPECT_EQ(platform::LookState::current(), Look::Dark);
  }
  const GameRun second = runGameUntilFirstFrame(data);
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_TRUE(drawsDark(second)) << second.output;
  // A look forced for one run wins over it and is not remembered.
  const GameRun forced = runGameUntilFirstFrame(data, "--look light");
  EXPECT_FALSE(drawsDark(forced)) << forced.output;
  EXPECT_EQ(test_support::TempFolder::readFile(data / app::kLookChoiceFile), "dark\n");
}

TEST(LookChoice, AForcedLookIsNotRememberedAndAHeadlessRunIgnoresTheDesktop) {
  const test_support::TempFolder folder("look-forced");
  const fs::path data = folder / "data";
  const GameRun dark = runGameUntilFirstFrame(data, "--look dark");
  EXPECT_EQ(dark.status, 0) << dark.output;
  EXPECT_TRUE(drawsDark(dark)) << dark.output;
  // The run drew dark, so a missing file shows that the forced look never reached the player's
  // choice.
  EXPECT_FALSE(fs::exists(data / app::kLookChoiceFile));
  // Headless frames are the same on any desktop: a dark GTK theme changes nothing.
  EXPECT_FALSE(drawsDark(runGameUntilFirstFrame(data, "", "GTK_THEME=Adwaita:dark")));
  const GameRun bad = runGameUntilFirstFrame(data, "--look dim");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--look wants light or dark, got 'dim'"), std::string::npos) << bad.output;
}
