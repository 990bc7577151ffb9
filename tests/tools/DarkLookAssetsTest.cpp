// The dark look's files in the application directory and the asset tool's --look option: the
// same layout as the light look's files, other pixels, and digits and frames that stay legible
// on the dark cell.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ColourPalette.h"
#include "platform/core/Image.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::TempFolder;

// The defaulted comparison is what lets whole region tables be compared with a single EXPECT_EQ.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// An atlas map as plain data, detached from the XML document it was read from.
struct AtlasMap {
  std::string imagePath;
  std::map<std::string, Rect> regions;
};

// Only EXPECT is possible here, because ASSERT needs a function that returns void. After a failed
// load the caller gets an empty map, so a test that compares two maps must also check that they
// hold something.
AtlasMap readMap(const fs::path& path) {
  AtlasMap map;
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_file(path.c_str())) << "no atlas map " << path;
  const auto root = xml.child("TextureAtlas");
  map.imagePath = root.attribute("imagePath").as_string();
  for (const auto& sub : root.children("SubTexture")) {
    map.regions[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                      sub.attribute("width").as_int(),
                                                      sub.attribute("height").as_int()};
  }
  return map;
}

// Reports a failed load but still returns the image, so callers compare the dimensions before they
// read pixels.
platform::Image readPng(const fs::path& path) {
  platform::Image image;
  std::string error;
  EXPECT_TRUE(platform::loadPng(path.string(), image, error)) << path << ": " << error;
  return image;
}

const fs::path kAssets = SUDOKU_ASSET_DIR;

// ---- The built files: the light layout, other pixels ----

struct Twin {
  const char* light;  // file stem of the light look's atlas
  const char* dark;
};

// Takes the file stems of a light atlas and its dark counterpart. Code that draws can swap one for
// the other only if names, rectangles and coverage agree.
class DarkAtlas : public ::testing::TestWithParam<Twin> {};

TEST_P(DarkAtlas, HasTheLightTwinsRegionsExactlyAndTheSameShapes) {
  const Twin& twin = GetParam();
  const AtlasMap light = readMap(kAssets / (std::string(twin.light) + ".xml"));
  const AtlasMap dark = readMap(kAssets / (std::string(twin.dark) + ".xml"));
  EXPECT_EQ(dark.imagePath, std::string(twin.dark) + ".png");
  // Two unreadable maps would be equal because both are empty, so the light one must hold regions
  // first.
  ASSERT_FALSE(light.regions.empty());
  EXPECT_EQ(dark.regions, light.regions);

  const platform::Image lightPage = readPng(kAssets / light.imagePath);
  const platform::Image darkPage = readPng(kAssets / dark.imagePath);
  // The loops below use one pair of coordinates on both pages, which is valid only when the sizes
  // match.
  ASSERT_EQ(darkPage.width, lightPage.width);
  ASSERT_EQ(darkPage.height, lightPage.height);
  // Colour never changes coverage: each picture covers exactly the pixels its light twin does.
  int repainted = 0;
  for (const auto& [name, r] : light.regions) {
    // Counted per picture, so a failure names the region that differs and gives the number of its
    // pixels.
    int differentCover = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        const std::uint8_t* l = lightPage.at(x, y);
        const std::uint8_t* d = darkPage.at(x, y);
        differentCover += l[3] != d[3];
        // Clear pixels are left out: a colour stored under alpha 0 is never seen and would be no
        // proof of repainting.
        repainted += l[3] > 0 && (l[0] != d[0] || l[1] != d[1] || l[2] != d[2]);
      }
    }
    EXPECT_EQ(differentCover, 0) << name;
  }
  // One changed pixel on the whole page is enough, since some pictures may rightly keep their
  // colours.
  EXPECT_GT(repainted, 0) << twin.dark << " is the light page again";
}

INSTANTIATE_TEST_SUITE_P(Atlases, DarkAtlas,
                         ::testing::Values(Twin{"Sudoku_Game", "Sudoku_Game-dark"},
                                           Twin{"Sudoku_Game@2x", "Sudoku_Game-dark@2x"}, Twin{"Share", "Share-dark"}),
                         [](const auto& testInfo) {
                           // Turns "Sudoku_Game-dark@2x" into "Sudoku_Game_dark_2x", as googletest
                           // allows neither '-' nor '@' in a parameter name.
                           std::string name = testInfo.param.dark;
                           std::replace(name.begin(), name.end(), '-', '_');
                           std::replace(name.begin(), name.end(), '@', '_');
                           return name;
                         });

class DarkFont : public ::testing::TestWithParam<Twin> {};

// Keeps values as text and sorts them by name. Comparing two such maps shows any attribute that
// was added, lost or changed, but ignores the order they were written in.
std::map<std::string, std::string> attributesOf(const pugi::xml_node& node) {
  std::map<std::string, std::string> values;
  for (const auto& a : node.attributes()) values[a.name()] = a.value();
  return values;
}

// A dark font may differ from its light twin in pixels only. If a single advance or offset
// differed, text would shift when the look changes.
TEST_P(DarkFont, DescribesTheLightTwinsGlyphsExactly) {
  const Twin& twin = GetParam();
  pugi::xml_document light, dark;
  ASSERT_TRUE(light.load_file((kAssets / (std::string(twin.light) + ".fnt")).c_str())) << twin.light;
  ASSERT_TRUE(dark.load_file((kAssets / (std::string(twin.dark) + ".fnt")).c_str())) << twin.dark;
  const auto l = light.child("font"), d = dark.child("font");
  EXPECT_EQ(attributesOf(d.child("info")), attributesOf(l.child("info")));
  EXPECT_EQ(attributesOf(d.child("common")), attributesOf(l.child("common")));
  // The page is the font's region, which the dark atlas names alike.
  const std::string page = d.child("pages").child("page").attribute("file").as_string();
  EXPECT_EQ(page, l.child("pages").child("page").attribute("file").as_string());
  // The 1x and 2x fonts live in different atlases, so the scale mark in the file stem picks the
  // map to search.
  const std::string atlas = std::string(twin.light).find("@2x") == std::string::npos ? "Sudoku_Game-dark.xml"
                                                                                     : "Sudoku_Game-dark@2x.xml";
  EXPECT_EQ(readMap(kAssets / atlas).regions.count(page), 1u) << page;

  std::map<int, std::map<std::string, std::string>> lightChars, darkChars;
  for (const auto& c : l.child("chars").children("char")) lightChars[c.attribute("id").as_int()] = attributesOf(c);
  for (const auto& c : d.child("chars").children("char")) darkChars[c.attribute("id").as_int()] = attributesOf(c);
  // At least ten glyphs, enough for the digits, so that two empty descriptors cannot pass as
  // equal.
  EXPECT_GE(lightChars.size(), 10u);
  EXPECT_EQ(darkChars, lightChars);
}

INSTANTIATE_TEST_SUITE_P(Fonts, DarkFont,
                         ::testing::Values(Twin{"BoardNumbers", "BoardNumbers-dark"},
                                           Twin{"UserNumbers", "UserNumbers-dark"},
                                           Twin{"BoardNumbers@2x", "BoardNumbers-dark@2x"},
                                           Twin{"UserNumbers@2x", "UserNumbers-dark@2x"}),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.dark;
                           std::replace(name.begin(), name.end(), '-', '_');
                           std::replace(name.begin(), name.end(), '@', '_');
                           return name;
                         });

// These pictures lie outside the atlas, each in its own PNG, and get the same comparison of
// coverage and colour as the atlas pages.
TEST(DarkPictures, EachStandalonePictureHasADarkTwinButTheIcon) {
  for (const char* name : {"Splash_iPhone4_640x960", "Splash_LoaderBG", "Splash_LoaderBar"}) {
    const platform::Image light = readPng(kAssets / (std::string(name) + ".png"));
    const platform::Image dark = readPng(kAssets / (std::string(name) + "-dark.png"));
    ASSERT_EQ(dark.width, light.width) << name;
    ASSERT_EQ(dark.height, light.height) << name;
    int differentCover = 0, repainted = 0;
    for (int y = 0; y < light.height; ++y) {
      for (int x = 0; x < light.width; ++x) {
        const std::uint8_t* l = light.at(x, y);
        const std::uint8_t* d = dark.at(x, y);
        differentCover += l[3] != d[3];
        repainted += l[3] > 0 && (l[0] != d[0] || l[1] != d[1] || l[2] != d[2]);
      }
    }
    EXPECT_EQ(differentCover, 0) << name;
    // A stricter demand than for the atlas pages: more than a quarter of the picture's whole area
    // must change. Clear pixels count towards the area but never towards the repainted ones.
    EXPECT_GT(repainted, light.width * light.height / 4) << name;
  }
  // The light icon is checked too, so the two absences below cannot pass merely because no icon
  // was built at all.
  EXPECT_TRUE(fs::exists(kAssets / "sudoku-icon.png"));
  EXPECT_FALSE(fs::exists(kAssets / "sudoku-icon-dark.png"));
  EXPECT_FALSE(fs::exists(kAssets / "sudoku-icon-dark.svg"));
}

TEST(DarkPalette, IsCopiedIntoTheApplicationDirectoryAsWritten) {
  const std::string copy = TempFolder::readFile(kAssets / "looks" / "dark.palette");
  // Both files are read as bytes, so even a changed line ending counts as a difference. readFile
  // gives an empty string for a file it cannot open, which is why the text must also parse below.
  EXPECT_EQ(copy, TempFolder::readFile(fs::path(SUDOKU_ART_DIR) / "looks" / "dark.palette"));
  std::string error;
  const auto palette = platform::ColourPalette::parse(copy, &error);
  ASSERT_TRUE(palette) << error;
  EXPECT_FALSE(palette->identity());
  // Pictures are drawn tinted white or just under it: the tint must stay neutral.
  EXPECT_EQ(palette->map(0xFFFFFF), 0xFFFFFFu);
  EXPECT_EQ(palette->map(0xFFFFFE), 0xFFFFFEu);
}

// ---- Legibility on the dark cell, measured on the built dark atlas ----

double channel(double value) {
  // Turns an encoded sRGB value of 0 to 255 into linear light of 0 to 1. It takes a double because
  // the colours measured here are averages. Up to about 10.3 (0.04045 x 255) the straight part of
  // the curve applies, above it the power part.
  const double c = value / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

using Colour = std::array<double, 3>;

double luminance(const Colour& c) { return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2]); }

// The order of the arguments does not matter. Equal colours give 1, and white against black gives
// 1.05 / 0.05 = 21, the largest value possible.
double contrast(const Colour& a, const Colour& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// CIE L*a*b* distance (1976): about 2 is the least difference one sees.
double distance(const Colour& a, const Colour& b) {
  const auto lab = [](const Colour& c) {
    const double r = channel(c[0]), g = channel(c[1]), bl = channel(c[2]);
    // Dividing by the reference white brings white to about 1 in each of the three, which ends as
    // L 100 with a and b near 0. The middle one needs no divisor because its weights already add
    // up to 1.
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * bl,
                           (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883};
    double f[3];
    // The straight line replaces the cube root near black, where the root grows too steep. The two
    // meet at the limit: both give about 0.207 for 0.008856.
    for (int i = 0; i < 3; ++i) f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116;
    return Colour{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
  };
  const Colour p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// Lays a translucent colour over an opaque one. It blends the encoded values, not linear light:
// 200 at alpha 0.8 over 50 gives 160 + 10 = 170.
Colour mix(const Colour& top, double alpha, const Colour& below) {
  return {top[0] * alpha + below[0] * (1 - alpha), top[1] * alpha + below[1] * (1 - alpha),
          top[2] * alpha + below[2] * (1 - alpha)};
}

// Splits 0xRRGGBB into channels of 0 to 255, so 0x202830 becomes 32, 40, 48. The shifts bind
// tighter than the masks, so no brackets are needed.
Colour rgbOf(std::uint32_t rgb) {
  return {static_cast<double>(rgb >> 16 & 0xFF), static_cast<double>(rgb >> 8 & 0xFF), static_cast<double>(rgb & 0xFF)};
}

// Holds the dark map, its page and the dark palette for the legibility suites. The derived
// fixtures share these static members, and each suite's set-up assigns them afresh, so nothing
// carries over from the suite before.
class DarkCell : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    _map = readMap(kAssets / "Sudoku_Game-dark.xml");
    _page = readPng(kAssets / "Sudoku_Game-dark.png");
    const auto palette = platform::ColourPalette::load((kAssets / "looks" / "dark.palette").string());
    // Must come before the dereference: a palette that could not be loaded leaves nothing to copy.
    ASSERT_TRUE(palette);
    _palette = *palette;
  }

  // Throws for an unknown name, so a renamed picture fails its test instead of being measured as
  // an empty rectangle.
  static const Rect& region(const std::string& name) { return _map.regions.at(name); }

  // The cell's face is a gradient top to bottom: the colour of each of its rows.
  static std::vector<Colour> cellRows() {
    const Rect& r = region("Ingame_BoardCell");
    std::vector<Colour> rows;
    for (int y = r.y; y < r.y + r.height; ++y) {
      // Averages a row over its full width, with each pixel weighing the same whatever its alpha.
      // Keeping the rows apart lets the tests hold for the lightest and the darkest part of the
      // gradient, which one average for the whole cell would hide.
      Colour sum{0, 0, 0};
      for (int x = r.x; x < r.x + r.width; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += _page.at(x, y)[c];
      rows.push_back({sum[0] / r.width, sum[1] / r.width, sum[2] / r.width});
    }
    return rows;
  }

  // The colour of a picture's fully covered pixels: a font's ink, a frame's strokes (the
  // frames' washes are translucent).
  static Colour solidColour(const std::string& name, int* count = nullptr) {
    // Returns the mean of the opaque pixels and, if asked, how many there were. Without the count
    // a caller cannot tell a picture that has no opaque pixels from a black one.
    const Rect& r = region(name);
    Colour sum{0, 0, 0};
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        const std::uint8_t* p = _page.at(x, y);
        // Antialiased edges are dropped along with the washes. Their stored colour is only part of
        // what shows on screen.
        if (p[3] != 255) continue;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        ++n;
      }
    }
    if (count) *count = n;
    // With no opaque pixel the mean would be 0 / 0, so black stands in for it.
    return n ? Colour{sum[0] / n, sum[1] / n, sum[2] / n} : Colour{0, 0, 0};
  }

  // The cell row with a translucent overlay's pixel at (x, y) of that overlay laid over it.
  static Colour underOverlay(const Colour& cell, const std::string& overlay, int x, int y) {
    // x and y count from the overlay's own corner, not from the page's or the cell's. An alpha
    // byte of 51, for instance, mixes the overlay in at 0.2.
    const Rect& r = region(overlay);
    const std::uint8_t* p = _page.at(r.x + x, r.y + y);
    return mix({double(p[0]), double(p[1]), double(p[2])}, p[3] / 255.0, cell);
  }

  // The printed digits as the cell shows them: the font's ink tinted with the game's black
  // through the palette, at 80 % over the face.
  static Colour printedOver(const Colour& below) {
    const Colour ink = solidColour("BoardNumbers");
    // The palette is asked what black becomes in this look, since it is the mapped tint that
    // reaches the screen.
    const Colour tint = rgbOf(_palette.map(0x000000));
    // Tinting multiplies channel by channel: ink 200 with tint 230 gives 180.4. At 80 % over a
    // face of 40 that shows as 144.3 + 8 = 152.3. The result depends on what lies below, so it has
    // to be worked out again for each row and overlay.
    return mix({ink[0] * tint[0] / 255, ink[1] * tint[1] / 255, ink[2] * tint[2] / 255}, 0.8, below);
  }

  static inline AtlasMap _map;
  static inline platform::Image _page;
  static inline platform::ColourPalette _palette;
};

TEST_F(DarkCell, IsDarkPaperNotBlack) {
  for (const Colour& row : cellRows()) {
    // The two limits frame the face on each row: a neutral grey passes from 16 to 79 out of 255.
    EXPECT_LT(luminance(row), 0.08);
    EXPECT_GT(luminance(row), 0.005) << "pure black is no paper";
  }
}

// A picture of the dark atlas and the contrast that its solid colour must reach.
struct Legibility {
  const char* picture;
  double least;  // contrast against every row of the cell
};

class DarkCellLegibility : public DarkCell, public ::testing::WithParamInterface<Legibility> {};

TEST_P(DarkCellLegibility, StandsOutFromTheCell) {
  const Legibility& c = GetParam();
  // Without enough solid pixels solidColour would return black or a chance value, and the contrast
  // below would say nothing about the picture.
  int solid = 0;
  const Colour colour = solidColour(c.picture, &solid);
  ASSERT_GT(solid, 50) << c.picture << " has no solid pixels to measure";
  // Each row is tested because the gradient changes the ground from top to bottom, and the weakest
  // row decides whether the shape can be read.
  for (const Colour& row : cellRows()) EXPECT_GE(contrast(colour, row), c.least) << c.picture;
}

// Digits are held to 4.5, the WCAG ratio for text, and frames to 3, its ratio for graphics.
// BoardNumbers is measured here as stored. Its tinted and blended form is measured in
// DarkCellOverlaid.
INSTANTIATE_TEST_SUITE_P(DigitsAndFrames, DarkCellLegibility,
                         ::testing::Values(Legibility{"BoardNumbers", 4.5}, Legibility{"UserNumbers", 4.5},
                                           Legibility{"Ingame_BoardCell_HighlightGreen", 3},
                                           Legibility{"Ingame_BoardCell_HighlightRed", 3},
                                           Legibility{"Ingame_BoardCell_HighlightYellow", 3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.picture); });

// Contrast with the cell says nothing about telling one frame from another, since two frames may
// be equally bright. The Lab distance also counts hue, and 40 is twenty times the least visible
// step.
TEST_F(DarkCell, TheThreeFramesAreColoursApart) {
  const char* frames[] = {"Ingame_BoardCell_HighlightGreen", "Ingame_BoardCell_HighlightRed",
                          "Ingame_BoardCell_HighlightYellow"};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j)
      EXPECT_GE(distance(solidColour(frames[i]), solidColour(frames[j])), 40) << frames[i] << " / " << frames[j];
}

// A digit under a cell's translucent overlays: the frames' washes (at the cell's centre, 6 px
// into the frame picture) and the row-and-column mark. Hinted cells hold printed digits only.
struct Overlaid {
  const char* overlay;  // null: the bare face
  int x, y;             // the sampled pixel of the overlay
  bool pen;             // the player's digits too
};

// Takes one overlay pixel per case and lays it over each row of the face, treating the wash as
// even over the cell.
class DarkCellOverlaid : public DarkCell, public ::testing::WithParamInterface<Overlaid> {};

TEST_P(DarkCellOverlaid, DigitsStayAtFourAndAHalfToOne) {
  const Overlaid& c = GetParam();
  const Colour pen = solidColour("UserNumbers");
  for (const Colour& row : cellRows()) {
    // This is the ground the digit is read against. The overlay must go on first, since it changes
    // the ground and, for a blended digit, the digit's own colour as well.
    const Colour below = c.overlay ? underOverlay(row, c.overlay, c.x, c.y) : row;
    // The null check matters here too: building a std::string from a null pointer is undefined.
    const std::string where = c.overlay ? c.overlay : "the face";
    // The printed digit is translucent, so it is blended over the same ground it is then compared
    // with.
    EXPECT_GE(contrast(printedOver(below), below), 4.5) << "printed digit on " << where;
    if (c.pen) {
      // The pen's solid colour covers what lies below, so it is compared without blending.
      EXPECT_GE(contrast(pen, below), 4.5) << "pen digit on " << where;
    }
  }
}

// The samples are tile centres: 33 in the 67-pixel mark, and 33 + 6 = 39 in the 79-pixel frames,
// which reach 6 pixels beyond the cell.
INSTANTIATE_TEST_SUITE_P(Overlays, DarkCellOverlaid,
                         ::testing::Values(Overlaid{nullptr, 0, 0, true},
                                           Overlaid{"Ingame_BoardCell_HighlightGreen", 39, 39, true},
                                           Overlaid{"Ingame_BoardCell_HighlightYellow", 39, 39, false},
                                           Overlaid{"Ingame_BoardCell_Red", 33, 33, true}),
                         [](const auto& testInfo) {
                           // The case without an overlay has a null name and needs one of its own.
                           return std::string(testInfo.param.overlay ? testInfo.param.overlay : "Face");
                         });

// ---- The tool's --look option on a small art folder ----

struct ToolRun {
  int status = 0;
  std::string errors;
};

// Options are inserted into the command as they are, so a caller that passes a path in them has to
// quote it. The log goes beside the output folder, which keeps that folder free of anything the
// tool did not write.
ToolRun runBuilder(const fs::path& art, const fs::path& out, const std::string& options) {
  const fs::path log = out.string() + ".stderr";
  const std::string command = std::string("\"") + ATLAS_BUILDER_PATH + "\" " + options + " \"" + art.string() +
                              "\" \"" + out.string() + "\" > /dev/null 2> \"" + log.string() + "\"";
  ToolRun run;
  // This is the raw result of std::system, useful only as zero or not zero.
  run.status = std::system(command.c_str());
  run.errors = TempFolder::readFile(log);
  return run;
}

// Sets the colour in a style attribute, while the glyph circles below use a fill attribute, so a
// look has to recolour both forms.
std::string swatch(int width, int height, const char* colour) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" style=\"fill:" + colour + "\"/></svg>";
}

// Pictures of equal sizes (whose places only their names can decide), a glyph font and two
// standalone pictures, one for the light look only.
void writeSmallArt(const fs::path& art, const std::string& listed) {
  // Only the pictures named in `listed` are meant for the atlas. The other files are written each
  // time, so a test can change the list without touching the art.
  TempFolder::writeFile(art / "textures.txt", listed);
  TempFolder::writeFile(art / "Paper.svg", swatch(20, 10, "#fffcf3"));
  TempFolder::writeFile(art / "Ink.svg", swatch(20, 10, "#23262e"));
  TempFolder::writeFile(art / "Pen.svg", swatch(20, 10, "#2456c2"));
  TempFolder::writeFile(art / "Tall.svg", swatch(8, 30, "#fffcf3"));
  // The characters 0 and 1 match the two glyph files written next. The font is not in the texture
  // list and still becomes a region of the atlas.
  TempFolder::writeFile(art / "fonts" / "Digits.font", "size 20\nlineHeight 24\nbase 20\nchars 01\n");
  for (const char* digit : {"0", "1"}) {
    TempFolder::writeFile(art / "fonts" / "Digits" / (std::string(digit) + ".svg"),
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"24\"><circle cx=\"6\" "
                          "cy=\"12\" r=\"4\" fill=\"#2456c2\"/></svg>");
  }
  // Banner takes part in each look, while the Icon line ends in "light" and must yield no file for
  // another look.
  TempFolder::writeFile(art / "standalone.txt", "Banner\nIcon 16x16 svg light\n");
  TempFolder::writeFile(art / "Banner.svg", swatch(30, 6, "#fffcf3"));
  TempFolder::writeFile(art / "Icon.svg", swatch(8, 8, "#23262e"));
}

// Each line pairs a colour of the art with the one that replaces it. The three left-hand colours
// are those used by writeSmallArt, so each picture has a known result.
constexpr const char* kSmallPalette = "#fffcf3 #202830\n#23262e #e6e2d8\n#2456c2 #8ab4f8\n";

// Packs red, green and blue as 0xRRGGBB and drops alpha, so a test that cares about coverage has
// to read it separately.
std::uint32_t pixelAt(const platform::Image& image, int x, int y) {
  const std::uint8_t* p = image.at(x, y);
  return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

// The look's name comes from the palette's file name: night.palette gives files ending in
// "-night". Both runs write to the same folder, which also shows that the look's files leave the
// light ones in place.
TEST(AtlasBuilderLook, WritesTheLooksFilesWithTheLightLayoutAndTheLooksColours) {
  const TempFolder temp("atlas-look");
  const fs::path& root = temp.path();
  writeSmallArt(root / "art", "Paper\nInk\nPen\nTall\n");
  TempFolder::writeFile(root / "looks" / "night.palette", kSmallPalette);
  const ToolRun light = runBuilder(root / "art", root / "out", "");
  ASSERT_EQ(light.status, 0) << light.errors;
  const ToolRun dark =
      runBuilder(root / "art", root / "out", "--look \"" + (root / "looks" / "night.palette").string() + "\"");
  ASSERT_EQ(dark.status, 0) << dark.errors;

  const AtlasMap lightMap = readMap(root / "out" / "Sudoku_Game.xml");
  const AtlasMap darkMap = readMap(root / "out" / "Sudoku_Game-night.xml");
  EXPECT_EQ(darkMap.imagePath, "Sudoku_Game-night.png");
  // Four listed pictures plus the Digits sheet.
  EXPECT_EQ(lightMap.regions.size(), 5u);
  EXPECT_EQ(darkMap.regions, lightMap.regions);
  // Equal byte for byte, so the descriptor must not mention the look: its page name is the
  // region's name, the same in both atlases.
  EXPECT_EQ(TempFolder::readFile(root / "out" / "Digits-night.fnt"), TempFolder::readFile(root / "out" / "Digits.fnt"));

  const platform::Image page = readPng(root / "out" / "Sudoku_Game-night.png");
  struct Probe {
    const char* name;
    std::uint32_t colour;
  };
  for (const Probe& p :
       {Probe{"Paper", 0x202830}, Probe{"Ink", 0xe6e2d8}, Probe{"Pen", 0x8ab4f8}, Probe{"Tall", 0x202830}}) {
    const Rect& r = darkMap.regions.at(p.name);
    // The probes read the middle of flat pictures, where no edge blending can disturb an exact
    // match with the palette.
    EXPECT_EQ(pixelAt(page, r.x + r.width / 2, r.y + r.height / 2), p.colour) << p.name;
  }
  const Rect& digits = darkMap.regions.at("Digits");
  // Only fully covered pixels are counted, since edge pixels may be rounded. Two circles of radius
  // 4 cover about 100 pixels, so more than 20 leaves plenty of room.
  int pen = 0;
  for (int y = digits.y; y < digits.y + digits.height; ++y)
    for (int x = digits.x; x < digits.x + digits.width; ++x)
      pen += page.at(x, y)[3] == 255 && pixelAt(page, x, y) == 0x8ab4f8;
  EXPECT_GT(pen, 20) << "the glyphs are not in the look's pen";

  const platform::Image banner = readPng(root / "out" / "Banner-night.png");
  EXPECT_EQ(banner.width, 30);
  EXPECT_EQ(pixelAt(banner, 15, 3), 0x202830u);
  EXPECT_TRUE(fs::exists(root / "out" / "Icon.png"));
  EXPECT_FALSE(fs::exists(root / "out" / "Icon-night.png")) << "a light-only picture has no other look";
  EXPECT_FALSE(fs::exists(root / "out" / "Icon-night.svg"));
}

// The places depend on the sizes and the names alone: not on the order of the list, nor on
// the look.
TEST(AtlasBuilderLook, PlacesDependOnSizesAndNamesOnly) {
  const TempFolder temp("atlas-look-order");
  const fs::path& root = temp.path();
  writeSmallArt(root / "first", "Paper\nInk\nPen\nTall\n");
  writeSmallArt(root / "second", "Tall\nPen\nInk\nPaper\n");
  TempFolder::writeFile(root / "night.palette", kSmallPalette);
  // Kept in a variable because the list below stores only a pointer to its text, which has to stay
  // valid through the loop.
  const std::string look = "--look \"" + (root / "night.palette").string() + "\" --only atlas";
  for (const auto& [art, options] :
       {std::pair{"first", ""}, std::pair{"second", ""}, std::pair{"second", look.c_str()}}) {
    const ToolRun run =
        runBuilder(root / art, root / (std::string("out-") + art + (options[0] ? "-night" : "")), options);
    ASSERT_EQ(run.status, 0) << run.errors;
  }
  const AtlasMap first = readMap(root / "out-first" / "Sudoku_Game.xml");
  EXPECT_EQ(first.regions.size(), 5u);
  EXPECT_EQ(readMap(root / "out-second" / "Sudoku_Game.xml").regions, first.regions);
  EXPECT_EQ(readMap(root / "out-second-night" / "Sudoku_Game-night.xml").regions, first.regions);
}

// The atlas part includes the font descriptors, and the pictures part is the standalone files.
// Each run gets its own folder, so a file in the wrong place can only come from that run.
TEST(AtlasBuilderLook, OnlyAtlasAndOnlyPicturesSplitTheWork) {
  const TempFolder temp("atlas-look-only");
  const fs::path& root = temp.path();
  writeSmallArt(root / "art", "Paper\n");
  TempFolder::writeFile(root / "dark.palette", kSmallPalette);
  const std::string look = "--look \"" + (root / "dark.palette").string() + "\"";
  ASSERT_EQ(runBuilder(root / "art", root / "atlas", look + " --only atlas").status, 0);
  EXPECT_TRUE(fs::exists(root / "atlas" / "Sudoku_Game-dark.png"));
  EXPECT_TRUE(fs::exists(root / "atlas" / "Digits-dark.fnt"));
  EXPECT_FALSE(fs::exists(root / "atlas" / "Banner-dark.png"));
  ASSERT_EQ(runBuilder(root / "art", root / "pictures", look + " --only pictures").status, 0);
  EXPECT_TRUE(fs::exists(root / "pictures" / "Banner-dark.png"));
  EXPECT_FALSE(fs::exists(root / "pictures" / "Sudoku_Game-dark.xml"));
  EXPECT_FALSE(fs::exists(root / "pictures" / "Digits-dark.fnt"));
}

// One unusable look: the palette file to write, if any, the options to pass and the words expected
// in the error text.
struct BadLook {
  const char* label;
  const char* fileName;  // written with `text` unless null
  const char* text;
  const char* options;  // "{}" stands for the file's path
  const char* expectedInErrors;
};

class AtlasBuilderRefusesTheLook : public ::testing::TestWithParam<BadLook> {};

TEST_P(AtlasBuilderRefusesTheLook, WithANonZeroExitAndNoFiles) {
  const BadLook& c = GetParam();
  const TempFolder temp(std::string("atlas-bad-look-") + c.label);
  const fs::path& root = temp.path();
  writeSmallArt(root / "art", "Paper\n");
  // With no file name given, the path points to a palette that is never written, which is the
  // "missing" case.
  const fs::path file = root / (c.fileName ? c.fileName : "absent.palette");
  if (c.fileName) TempFolder::writeFile(file, c.text);
  std::string options = c.options;
  // Each case must contain "{}". Without it find() returns npos and replace() throws. The quotes
  // go in here because runBuilder adds none around options.
  options.replace(options.find("{}"), 2, "\"" + file.string() + "\"");
  const ToolRun run = runBuilder(root / "art", root / "out", options);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find(c.expectedInErrors), std::string::npos) << run.errors;
  // Existence is asked first because is_empty() throws for a path that is not there. The tool may
  // leave the folder uncreated or empty. Its log lies outside and does not count.
  EXPECT_TRUE(!fs::exists(root / "out") || fs::is_empty(root / "out")) << "nothing may be written for a bad look";
}

// In "bad_line" the second line has a word where a colour belongs, and the error must give its
// number. In "hidden_name" the whole file name is ".palette", which std::filesystem treats as a
// stem without an extension, so there is no name for the look. The last two cases have a good
// palette and fail on the other options.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasBuilderRefusesTheLook,
    ::testing::Values(BadLook{"missing", nullptr, nullptr, "--look {}", "cannot read"},
                      BadLook{"bad_line", "dark.palette", "#fffcf3 #202830\n#23262e paper\n", "--look {}", "line 2"},
                      BadLook{"not_a_palette", "dark.txt", "#fffcf3 #202830\n", "--look {}", ".palette"},
                      BadLook{"hidden_name", ".palette", "#fffcf3 #202830\n", "--look {}", ".palette"},
                      BadLook{"pictures_at_twice", "dark.palette", "#fffcf3 #202830\n",
                              "--look {} --scale 2 --only pictures", "usage"},
                      BadLook{"unknown_part", "dark.palette", "#fffcf3 #202830\n", "--look {} --only fonts", "usage"}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
