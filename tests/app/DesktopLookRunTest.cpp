// The built game in a window asks the desktop for its look before its first frame: the portal
// on the session bus, else GTK's settings; the player's own choice spares the question.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/FakeDesktopPortal.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// The game in a window up to its first frame, with `env` before it; its log.
std::string runWindowedUntilFirstFrame(const fs::path& folder, const std::string& env) {
  const std::string command = "env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SUDOKU_FIRST_FRAME=1 XDG_CONFIG_HOME='" +
                              folder.string() + "' " + env + " '" + SUDOKU_BINARY + "' --data-dir '" +
                              (folder / "data").string() + "' --lang en --log-level info 2>&1";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  ::pclose(pipe);
  return output;
}

bool drawsDark(const std::string& log) { return log.find("[Look] drawing the dark look") != std::string::npos; }

int linesOf(const std::string& log, const std::string& component) {
  int count = 0;
  for (size_t at = log.find(component); at != std::string::npos; at = log.find(component, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(DesktopLookRun, ThePortalsDarkPreferenceIsTheLookOfTheFirstFrame) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  test_support::SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder folder("desktop-dark");
  {
    test_support::FakePortal portal(bus.address(), 1, true);
    const std::string log =
        runWindowedUntilFirstFrame(folder.path(), "DBUS_SESSION_BUS_ADDRESS='" + bus.address() + "'");
    EXPECT_NE(log.find("first frame presented at"), std::string::npos) << log;
    EXPECT_TRUE(drawsDark(log)) << log;
    EXPECT_EQ(portal.reads(), 1);
  }
  {
    // Prefers light: light, and nothing said about it.
    test_support::FakePortal portal(bus.address(), 2, true);
    const std::string log =
        runWindowedUntilFirstFrame(folder.path(), "DBUS_SESSION_BUS_ADDRESS='" + bus.address() + "'");
    EXPECT_FALSE(drawsDark(log)) << log;
    EXPECT_EQ(linesOf(log, "[DesktopLook]"), 0) << log;
  }
}

TEST(DesktopLookRun, WithoutAPortalGtksDarkThemeCountsAndThePlayersChoiceIsNotAskedAbout) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  test_support::SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder folder("desktop-gtk");
  test_support::TempFolder::writeFile(folder / "gtk-3.0" / "settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n");
  const std::string busEnv = "DBUS_SESSION_BUS_ADDRESS='" + bus.address() + "' GTK_THEME=";
  const std::string log = runWindowedUntilFirstFrame(folder.path(), busEnv);
  EXPECT_TRUE(drawsDark(log)) << log;
  EXPECT_EQ(linesOf(log, "[DesktopLook]"), 1) << "one line says there is no portal: " << log;

  // The player chose light: the desktop is not asked at all.
  test_support::TempFolder::writeFile(folder / "data" / "look.txt", "light\n");
  test_support::FakePortal portal(bus.address(), 1, true);
  const std::string chosen = runWindowedUntilFirstFrame(folder.path(), busEnv);
  EXPECT_FALSE(drawsDark(chosen)) << chosen;
  EXPECT_EQ(portal.reads(), 0);
}
