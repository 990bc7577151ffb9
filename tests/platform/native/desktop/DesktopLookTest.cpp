// The desktop's light or dark preference: a real D-Bus session bus of the test's own, with a
// small portal served by the test (GDBus), or none; GTK's settings files in a temp folder.

#include "platform/native/desktop/DesktopLook.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/testing/LogCapture.h"
#include "support/FakeDesktopPortal.h"
#include "support/TempFolder.h"

namespace {

using platform::Look;
using platform::native::DesktopLook;
using platform::native::gtkSettingsLook;
using platform::native::gtkThemeLook;
using test_support::FakePortal;
using test_support::SessionBus;
namespace fs = std::filesystem;

// GTK settings the test writes, and none from the environment.
DesktopLook::Options optionsFor(const std::string& address, const fs::path& gtkConfig, std::string gtkTheme = "") {
  DesktopLook::Options options;
  // Passed explicitly, so that the tests talk to their own bus and not to the session of whoever
  // runs them.
  options.busAddress = address;
  options.gtkConfigHome = gtkConfig.string();
  options.gtkTheme = std::move(gtkTheme);
  options.timeoutMs = 2000;  // a loaded test machine must not turn an answer into none
  return options;
}

// Polls until the listener heard something; the signal is on its way already.
bool pollUntilHeard(DesktopLook& look, const bool& heard) {
  // At most 1000 rounds with 5 milliseconds between them, about five seconds, so a lost signal
  // fails the test instead of hanging it.
  for (int i = 0; i < 1000 && !heard; ++i) {
    look.poll();
    // Checked again after the poll to return without a last needless sleep.
    if (!heard) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return heard;
}

}  // namespace

TEST(GtkLookSettings, PreferDarkOrADarkThemeNameIsDarkAnotherThemeIsLight) {
  // Spaces around the equals sign and quotes around the value are accepted. Keys count only inside
  // the Settings section, and a commented line does not count. A file that names neither a theme
  // nor the dark switch gives no look at all, which is different from light and lets another
  // source decide.
  const struct {
    const char* ini;
    std::optional<Look> look;
  } cases[] = {
      {"[Settings]\ngtk-application-prefer-dark-theme=1\n", Look::Dark},
      {"[Settings]\ngtk-application-prefer-dark-theme = true\ngtk-theme-name=Adwaita\n", Look::Dark},
      {"[Settings]\ngtk-theme-name=Arc-Dark\n", Look::Dark},
      {"[Settings]\ngtk-theme-name = \"Yaru:dark\"\n", Look::Dark},
      {"[Settings]\ngtk-theme-name=Adwaita\n", Look::Light},
      {"[Settings]\ngtk-application-prefer-dark-theme=0\n", Look::Light},
      {"[Settings]\ngtk-application-prefer-dark-theme=false\ngtk-theme-name=Darkroom\n", Look::Light},
      {"[Other]\ngtk-theme-name=Arc-Dark\n", std::nullopt},
      {"# gtk-theme-name=Arc-Dark\n[Settings]\ngtk-font-name=Cantarell 11\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(gtkSettingsLook(c.ini), c.look) << c.ini;
  EXPECT_EQ(gtkThemeLook("Adwaita:dark"), Look::Dark);
  EXPECT_EQ(gtkThemeLook("HighContrast"), Look::Light);
  // An empty name means no theme was given, so it must not be taken for a light one.
  EXPECT_EQ(gtkThemeLook(""), std::nullopt);
}

TEST(DesktopLook, ThePortalsAnswerCountsAndItsChangesAreHeardOnPoll) {
  // Declared first and so destroyed last: the portal and the look are both connected to this bus.
  SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder gtk("gtk");
  // GTK is dark from the start, so that a portal without a preference later gives Dark and not an
  // empty result.
  test_support::TempFolder::writeFile(gtk / "gtk-3.0" / "settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n");
  FakePortal portal(bus.address(), 1, true);
  DesktopLook look(optionsFor(bus.address(), gtk.path()));
  // Needed besides the preference, because GTK's settings alone would give Dark here as well.
  EXPECT_TRUE(look.portalAnswered());
  EXPECT_EQ(look.preference(), Look::Dark);

  std::optional<Look> heard;
  bool called = false;
  look.onChange([&](std::optional<Look> now) {
    heard = now;
    called = true;
  });
  // Each change in turn: prefer light; another key (nothing happens, so a second change is
  // sent right after it to be heard); no preference, where GTK's dark theme counts.
  portal.change(2);
  ASSERT_TRUE(pollUntilHeard(look, called));
  EXPECT_EQ(heard, Look::Light);
  // Reset before the next change is sent; otherwise the wait would return at once on the earlier
  // notice.
  called = false;
  portal.change(1, "accent-color");
  // Zero means no preference, so the look moves from the portal's Light to GTK's Dark and the
  // listener is told the combined result, not the raw value.
  portal.change(0);
  ASSERT_TRUE(pollUntilHeard(look, called));
  EXPECT_EQ(heard, Look::Dark) << "the portal has no preference: GTK's theme is dark";
  EXPECT_EQ(look.preference(), Look::Dark);
  called = false;
  portal.change(1);  // dark again: no change to announce
  portal.change(2);
  ASSERT_TRUE(pollUntilHeard(look, called));
  EXPECT_EQ(heard, Look::Light);
}

TEST(DesktopLook, AnOlderPortalWithoutReadOneIsAskedWithRead) {
  SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder gtk("gtk");
  // The portal's numbers: 1 is dark, 2 is light and 0 is no preference. The GTK folder has no
  // settings file in this test, so 0 ends in an empty result.
  const struct {
    unsigned scheme;
    std::optional<Look> look;
  } cases[] = {{1, Look::Dark}, {2, Look::Light}, {0, std::nullopt}};
  for (const auto& c : cases) {
    // A new portal for each value on the same bus. The look is declared after it and therefore
    // goes first, before the next round puts up another portal.
    FakePortal portal(bus.address(), c.scheme, false);
    DesktopLook look(optionsFor(bus.address(), gtk.path()));
    EXPECT_TRUE(look.portalAnswered()) << c.scheme;
    EXPECT_EQ(look.preference(), c.look) << c.scheme;
    EXPECT_EQ(portal.reads(), 1) << "ReadOne was refused before any value was read";
  }
}

TEST(DesktopLook, WithoutAPortalGtksSettingsCountWithOneLogLine) {
  SessionBus bus;
  ASSERT_FALSE(bus.address().empty()) << "no dbus-daemon";
  const test_support::TempFolder gtk("gtk");
  // The rows show the order of the sources once the portal is out: the theme from the options,
  // then the GTK 4 file, then the GTK 3 file. The first one that says something wins, so a light
  // GTK 4 theme beats a dark GTK 3 one.
  const struct {
    const char* what;
    std::string address;
    // Null means that the file is not written at all, for this field and the next.
    const char* gtk3;
    const char* gtk4;
    std::string theme;
    std::optional<Look> look;
  } cases[] = {
      {"a bus without a portal, GTK 3 dark", bus.address(), "[Settings]\ngtk-application-prefer-dark-theme=1\n",
       nullptr, "", Look::Dark},
      {"GTK 4 light before GTK 3 dark", bus.address(), "[Settings]\ngtk-theme-name=Adwaita-dark\n",
       "[Settings]\ngtk-theme-name=Adwaita\n", "", Look::Light},
      {"GTK_THEME before the files", bus.address(), "[Settings]\ngtk-theme-name=Adwaita\n", nullptr, "Adwaita:dark",
       Look::Dark},
      {"nothing said anywhere", bus.address(), nullptr, nullptr, "", std::nullopt},
      {"no bus at all", "unix:path=/nonexistent/bus", "[Settings]\ngtk-theme-name=Materia-dark\n", nullptr, "",
       Look::Dark},
  };
  for (const auto& c : cases) {
    // Clears the files of the previous row, since a leftover GTK 4 file would outrank the GTK 3
    // file of the next.
    fs::remove_all(gtk.path());
    if (c.gtk3) test_support::TempFolder::writeFile(gtk / "gtk-3.0" / "settings.ini", c.gtk3);
    if (c.gtk4) test_support::TempFolder::writeFile(gtk / "gtk-4.0" / "settings.ini", c.gtk4);
    // Set up before the look, whose constructor already asks the portal and writes the line
    // counted below.
    platform::testing::LogCapture log;
    DesktopLook look(optionsFor(c.address, gtk.path(), c.theme));
    EXPECT_FALSE(look.portalAnswered()) << c.what;
    EXPECT_EQ(look.preference(), c.look) << c.what;
    // Exactly one line, whether the bus lacks a portal or cannot be reached at all.
    EXPECT_EQ(log.countContaining("[DesktopLook]"), 1) << c.what;
    look.poll();  // nothing to hear, and no harm
  }
}
