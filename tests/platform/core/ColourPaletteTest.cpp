/*
 * Checks the text form of a colour palette and the mapping made from it. Parsed pairs replace the
 * colours they name, other colours get their lightness turned over, and a default-built palette
 * changes nothing. A failed parse or load gives no palette and puts the reason in the error
 * string.
 */
#include "platform/core/ColourPalette.h"

#include <gtest/gtest.h>

namespace {

using platform::ColourPalette;

TEST(ColourPaletteTest, NamedColoursMapAndOthersTurnOverTheirLightness) {
  std::string error;
  // The text mixes a comment line, a trailing comment, a blank line, both letter cases and the
  // three-digit form; the lookups below depend on each being understood.
  const auto palette = ColourPalette::parse(
      "# the paper and the ink\n"
      "#fffcf3 #1f2530\n"
      "  #23262E   #E8E4DA  # printed digits\n"
      "\n"
      "#FFF #000\n",
      &error);
  ASSERT_TRUE(palette) << error;
  EXPECT_EQ(palette->map(0xfffcf3), 0x1f2530u);
  EXPECT_EQ(palette->map(0x23262e), 0xe8e4dau);
  EXPECT_EQ(palette->map(0xffffff), 0x000000u);
  EXPECT_EQ(palette->map(0x80fffcf3), 0x801f2530u) << "the alpha byte stays";
  EXPECT_EQ(palette->mapText("#FFFCF3"), "#1f2530");
  EXPECT_EQ(palette->mapText("none"), "none");
  // Unnamed: black becomes white, a mid grey stays, a saturated blue keeps its hue.
  EXPECT_EQ(palette->map(0x000000), 0xffffffu);
  // 255 - 128 = 127, so even a mid grey moves by one step.
  EXPECT_EQ(palette->map(0x808080), 0x7f7f7fu);
  const std::uint32_t blue = palette->map(0x2456c2);
  EXPECT_GT(blue & 0xFF, (blue >> 16) & 0xFF);
  EXPECT_GT(blue & 0xFF, 0xc2u) << "a dark blue becomes a light one";
}

TEST(ColourPaletteTest, TheDefaultPaletteIsTheLightLook) {
  const ColourPalette light;
  EXPECT_TRUE(light.identity());
  EXPECT_EQ(light.map(0x23262e), 0x23262eu);
  // Without any mapping, text colours are still normalised to six digits.
  EXPECT_EQ(light.mapText("#abc"), "#aabbcc");
}

TEST(ColourPaletteTest, BadLinesAreNamed) {
  struct Case {
    const char* text;
    const char* named;
  };
  // The first case has a good line before the bad one, so the reported number has to be counted.
  for (const Case& c : {Case{"#fffcf3 #1f2530\nfffcf3 #000000\n", "line 2"}, Case{"#fffcf3\n", "line 1"},
                        Case{"#fffcf3 #12345\n", "line 1"}, Case{"#fffcf3 blue\n", "line 1"}}) {
    std::string error;
    EXPECT_FALSE(ColourPalette::parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ColourPalette::load("/nonexistent/dark.palette", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
