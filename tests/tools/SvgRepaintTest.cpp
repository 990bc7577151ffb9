/*
 * Tests the recolouring of SVG text through a palette, from a single paint value up to a whole
 * drawing rendered to pixels. The table-driven cases wrap a fragment in an <svg> root, repaint it
 * with one shared palette and search the result for text that must be there and text that must be
 * gone. Smaller tests call the paint and declaration functions directly and compare whole strings.
 * The last test writes a drawing to disk, rasterises it with and without the palette and compares
 * sizes and sampled pixels.
 */
#include "atlas/SvgRepaint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "atlas/SvgRaster.h"
#include "platform/core/ColourPalette.h"
#include "support/TempFolder.h"

namespace {

using platform::ColourPalette;
using tools::atlas::repaintDeclarations;
using tools::atlas::repaintPaint;
using tools::atlas::repaintSvg;

// Paper turns dark, ink light; #fad and #bed look like colours but are used as ids below.
const char* kPaletteText =
    "#fffcf3 #202830  paper\n"
    "#23262e #e6e2d8  ink\n"
    "#ffffff #0a0b0c  white, written #fff below\n"
    "#ffd54a #907320\n"
    "#ffaadd #010203  what '#fad' would be as a colour\n"
    "#bbeedd #040506  what '#bed' would be\n";

// Parsed once, on the first call, and shared by the tests that need a palette with rows. The
// result of parse is dereferenced at once, so a row added to kPaletteText must keep the text
// parseable.
const ColourPalette& palette() {
  static const ColourPalette parsed = *ColourPalette::parse(kPaletteText);
  return parsed;
}

// Gives the expected text for a colour without a row, such as #336699. It asks the palette's own
// function, so the cases using it check that repainting falls back to the turn-over, not that its
// arithmetic is right.
std::string turnedOver(std::uint32_t rgb) { return ColourPalette::toText(ColourPalette::turnOverLightness(rgb)); }

// The wrapper holds no '#', so a colour found in the result comes from the body. EXPECT_TRUE is
// used because gtest's ASSERT macros can't be used in a function that returns a value; after a
// failure the caller's searches still run on whatever is in out.
std::string repainted(const std::string& body) {
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">" + body + "</svg>";
  std::string out, error;
  EXPECT_TRUE(repaintSvg(svg, palette(), out, error)) << error;
  return out;
}

struct RepaintCase {
  const char* label;
  std::string body;                  // inside <svg>
  // Plain substrings, matched anywhere in the output, so quotes or the property name are included
  // where the position matters.
  std::vector<std::string> present;  // in the repainted text
  // Searched for in the whole output, so an entry must not be part of anything that is meant to
  // stay. The short form is therefore listed as "#fff" with its quotes, or as #fff} in the CDATA
  // case.
  std::vector<std::string> absent;   // gone from it
};

class RepaintsTheDrawing : public ::testing::TestWithParam<RepaintCase> {};

TEST_P(RepaintsTheDrawing, ColoursThroughThePaletteAndNothingElse) {
  const RepaintCase& c = GetParam();
  const std::string out = repainted(c.body);
  for (const std::string& text : c.present) EXPECT_NE(out.find(text), std::string::npos) << text << " in " << out;
  for (const std::string& text : c.absent) EXPECT_EQ(out.find(text), std::string::npos) << text << " in " << out;
}

// Hex digits match a row in either case, so #23262E finds #23262e. Short forms are widened first:
// #fff8 becomes #ffffff plus alpha 88, the row gives #0a0b0c, and the result is #0a0b0c88. Five
// digits, or six followed by a letter, are left alone. If url(#fad) were taken for a colour, it
// would widen to #ffaadd and come out as #010203, which is why that value is listed as absent.
// Labels become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintsTheDrawing,
    ::testing::Values(
        RepaintCase{"fill_and_stroke",
                    "<rect fill=\"#fffcf3\" stroke=\"#23262E\"/>",
                    {"fill=\"#202830\"", "stroke=\"#e6e2d8\""},
                    {"#fffcf3", "#23262E"}},
        RepaintCase{"short_form",
                    "<circle fill=\"#fff\" stroke=\"#FFF\"/>",
                    {"fill=\"#0a0b0c\"", "stroke=\"#0a0b0c\""},
                    {"\"#fff\"", "#FFF"}},
        RepaintCase{"stop_colour",
                    "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#ffd54a\" stop-opacity=\"0.5\"/>"
                    "</linearGradient></defs>",
                    {"stop-color=\"#907320\"", "stop-opacity=\"0.5\"", "id=\"g\""},
                    {"#ffd54a"}},
        RepaintCase{
            "flood_lighting_and_color",
            "<filter id=\"f\"><feFlood flood-color=\"#fffcf3\"/><feDiffuseLighting lighting-color=\"#fff\"/>"
            "</filter><g color=\"#23262e\"><rect fill=\"currentColor\"/></g>",
            {"flood-color=\"#202830\"", "lighting-color=\"#0a0b0c\"", "color=\"#e6e2d8\"", "fill=\"currentColor\""},
            {"#fffcf3", "#23262e"}},
        RepaintCase{"style_attribute",
                    "<rect style=\"fill:#fffcf3; stroke : #fff;stroke-width:2;opacity:0.5\"/>",
                    {"style=\"fill:#202830; stroke : #0a0b0c;stroke-width:2;opacity:0.5\""},
                    {"#fffcf3"}},
        RepaintCase{"style_sheet",
                    "<style>#fad { fill: #fffcf3 } .bed{stroke:#23262e;}</style><rect id=\"fad\" class=\"bed\"/>",
                    {"#fad { fill: #202830 }", ".bed{stroke:#e6e2d8;}", "id=\"fad\"", "class=\"bed\""},
                    {"#fffcf3", "#010203", "#040506"}},
        RepaintCase{"style_sheet_in_cdata",
                    "<style><![CDATA[rect{fill:#fff}]]></style>",
                    {"<![CDATA[rect{fill:#0a0b0c}]]>"},
                    {"#fff}"}},
        // Ids and references that happen to read as colours stay as written.
        RepaintCase{"ids_and_references",
                    "<defs><linearGradient id=\"fad\"/><path id=\"bed\"/></defs>"
                    "<rect fill=\"url(#fad)\" stroke=\"url(#bed) #fff\"/><use href=\"#bed\"/>"
                    "<a xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#fad\"/>",
                    {"id=\"fad\"", "id=\"bed\"", "fill=\"url(#fad)\"", "stroke=\"url(#bed) #0a0b0c\"", "href=\"#bed\"",
                     "xlink:href=\"#fad\""},
                    {"#010203", "#040506"}},
        // Words, comments and attributes that are not paints are no colours.
        RepaintCase{"text_and_comments",
                    "<!-- fill=\"#fffcf3\" --><text x=\"1\" font-family=\"Noto Sans\">#fff <tspan>#23262e</tspan> "
                    "<tspan>x</tspan></text><rect class=\"#fff\" data-fill=\"#fffcf3\"/>",
                    {"<!-- fill=\"#fffcf3\" -->", ">#fff <tspan>#23262e</tspan> <tspan>x</tspan>", "class=\"#fff\"",
                     "data-fill=\"#fffcf3\"", "font-family=\"Noto Sans\""},
                    {"#202830", "#e6e2d8", "#0a0b0c"}},
        RepaintCase{"alpha_digits_kept",
                    "<rect fill=\"#fffcf380\" stroke=\"#fff8\"/>",
                    {"fill=\"#20283080\"", "stroke=\"#0a0b0c88\""},
                    {"#fffcf3"}},
        RepaintCase{"not_quite_colours",
                    "<rect fill=\"#fffcf\" stroke=\"#fffcf3x\"/><rect fill=\"none\"/>",
                    {"fill=\"#fffcf\"", "stroke=\"#fffcf3x\"", "fill=\"none\""},
                    {"#202830"}},
        RepaintCase{"unlisted_turn_over",
                    "<rect fill=\"#336699\" style=\"stroke:#c0c0c0\"/>",
                    {"fill=\"" + turnedOver(0x336699) + "\"", "stroke:" + turnedOver(0xc0c0c0)},
                    {"#336699", "#c0c0c0"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// A default-constructed palette must return the text unchanged, even for colours it has no row
// for, so the turn-over must not apply here.
TEST(RepaintPaint, TheIdentityPaletteKeepsEveryColour) {
  const ColourPalette light;
  for (const char* value : {"#fffcf3", "url(#a) #23262e", "none", "#2456c2"})
    EXPECT_EQ(repaintPaint(value, light), value);
  EXPECT_EQ(repaintDeclarations("fill:#fffcf3;stroke:#2456c2", light), "fill:#fffcf3;stroke:#2456c2");
}

TEST(RepaintDeclarations, OnlyTheColourPropertiesNotTheirLookAlikes) {
  // "-fill" and "fill-rule" are other properties; "#fill" is a selector.
  EXPECT_EQ(repaintDeclarations("x-fill:#fff;fill-rule:evenodd;#fill{fill:#fff}", palette()),
            "x-fill:#fff;fill-rule:evenodd;#fill{fill:#0a0b0c}");
  // Comments and quoted strings are passed over, while property names match in any case and keep
  // their spelling.
  EXPECT_EQ(repaintDeclarations("/* fill:#fff */ FILL:#fff; content:\"fill:#fff\"", palette()),
            "/* fill:#fff */ FILL:#0a0b0c; content:\"fill:#fff\"");
}

TEST(RepaintSvg, RefusesTextThatIsNoXml) {
  for (const char* broken : {"", "<svg", "<svg><rect></svg>", "just words"}) {
    // Declared inside the loop so that a message left by one broken input can't satisfy the check
    // for the next.
    std::string out, error;
    EXPECT_FALSE(repaintSvg(broken, palette(), out, error)) << broken;
    EXPECT_FALSE(error.empty()) << broken;
  }
}

// The rasteriser draws the repainted drawing, at the size of the one as written.
TEST(RasterSvgThroughALook, DrawsTheLooksColoursAtTheSameSize) {
  const test_support::TempFolder temp("repaint-raster");
  const auto svg = temp / "swatch.svg";
  // Two 6 by 6 squares side by side: the left gets its colour from an attribute, the right from a
  // style sheet class, so both routes must reach the pixels.
  test_support::TempFolder::writeFile(
      svg,
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"6\"><style>.ink{fill:#23262e}</style>"
      "<rect width=\"6\" height=\"6\" fill=\"#fffcf3\"/><rect class=\"ink\" x=\"6\" width=\"6\" height=\"6\"/></svg>");
  platform::Image light, dark;
  std::string error;
  ASSERT_TRUE(tools::atlas::rasterSvg(svg.string(), light, error)) << error;
  // Drawn at twice the size of the light image, which is why the probes below double their
  // coordinates. ASSERT stops the test here on failure, as the pixel reads need both images.
  ASSERT_TRUE(tools::atlas::rasterSvg(svg.string(), dark, error, 0, 0, 2, palette())) << error;
  EXPECT_EQ(dark.width, 2 * light.width);
  EXPECT_EQ(dark.height, 2 * light.height);
  struct Probe {
    int x, y;
    std::uint32_t light, dark;
  };
  // Each point lies well inside its square, away from the shared edge at x = 6 where colours could
  // blend. In the dark image they become (4, 6) and (18, 6).
  for (const Probe& p : {Probe{2, 3, 0xfffcf3, 0x202830}, Probe{9, 3, 0x23262e, 0xe6e2d8}}) {
    const std::uint8_t* l = light.at(p.x, p.y);
    const std::uint8_t* d = dark.at(2 * p.x, 2 * p.y);
    // Packs red, green and blue into one number, so ff, fc, f3 gives 0xfffcf3. The bytes promote
    // to int, hence the cast on the expected side.
    EXPECT_EQ((l[0] << 16 | l[1] << 8 | l[2]), static_cast<int>(p.light)) << p.x;
    EXPECT_EQ((d[0] << 16 | d[1] << 8 | d[2]), static_cast<int>(p.dark)) << p.x;
    EXPECT_EQ(d[3], 255);
  }
}

}  // namespace
