/*
 * Covers the light and dark looks: how a file's dark twin is named, how a look is read from text,
 * and how the current look changes colours. The current look and its palette are static state, so
 * the test that sets them puts the light look back at the end.
 */
#include "platform/core/Look.h"

#include <gtest/gtest.h>

using platform::Look;

TEST(LookFile, TheDarkTwinIsNamedBeforeTheExtensionAndBeforeTheResolution) {
  // Only a dot in the last path component starts an extension: the one in "dir.d" is passed over,
  // and a name without a dot gets the suffix at its end.
  const struct {
    const char* path;
    const char* dark;
  } cases[] = {
      {"Sudoku_Game.png", "Sudoku_Game-dark.png"},
      {"Sudoku_Game@2x.png", "Sudoku_Game-dark@2x.png"},
      {"/app/dir.d/BoardNumbers@2x.fnt", "/app/dir.d/BoardNumbers-dark@2x.fnt"},
      {"assets/Splash_iPhone4_640x960.png", "assets/Splash_iPhone4_640x960-dark.png"},
      {"Share.xml", "Share-dark.xml"},
      {"noextension", "noextension-dark"},
      {"dir/.hidden.png", "dir/.hidden-dark.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::lookFile(c.path, Look::Dark), c.dark) << c.path;
    EXPECT_EQ(platform::lookFile(c.path, Look::Light), c.path) << c.path;
  }
}

TEST(LookName, ParsesBothLooksInAnyCaseAndNothingElse) {
  EXPECT_EQ(platform::parseLook("dark"), Look::Dark);
  EXPECT_EQ(platform::parseLook("Light"), Look::Light);
  EXPECT_EQ(platform::parseLook("DARK"), Look::Dark);
  for (const char* bad : {"", "dim", "dark ", "1", "darker"}) EXPECT_FALSE(platform::parseLook(bad)) << bad;
  EXPECT_STREQ(platform::lookName(Look::Dark), "dark");
  EXPECT_STREQ(platform::lookName(Look::Light), "light");
}

TEST(LookState, TintsOfWhiteStayWhiteAndOtherColoursFollowThePalette) {
  platform::LookState::set(Look::Dark, *platform::ColourPalette::parse("#000000 #eeeeee\n"));
  EXPECT_EQ(platform::LookState::tint(0xFFFFFF), 0xFFFFFFu);
  // One step off white is kept too, so tints are not spared by an exact match alone.
  EXPECT_EQ(platform::LookState::tint(0xFFFFFE), 0xFFFFFEu);
  EXPECT_EQ(platform::LookState::tint(0x000000), 0xEEEEEEu);
  EXPECT_EQ(platform::LookState::colour(0xFFFFFF), platform::ColourPalette::turnOverLightness(0xFFFFFF))
      << "a fill of white is paper, and paper turns dark";
  EXPECT_EQ(platform::LookState::colour(0x000000), 0xEEEEEEu);
  // Besides restoring the shared state, this shows that the earlier palette no longer applies:
  // black stays black.
  platform::LookState::set(Look::Light, {});
  EXPECT_EQ(platform::LookState::colour(0x123456), 0x123456u);
  EXPECT_EQ(platform::LookState::tint(0x000000), 0x000000u);
}
