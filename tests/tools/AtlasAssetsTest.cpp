/*
 * Checks the texture atlases and font descriptors of the built application, then runs the atlas
 * builder itself on small throw-away art folders. The first half reads the XML maps into
 * name-to-rectangle tables, loads the PNG pages and compares sizes, pixels and glyph boxes with
 * what is expected. Its fixtures share one map, page and region table held in static members,
 * which suite set-up fills before a test reads them. The second half goes through runBuilder,
 * which starts the tool in a shell and hands back its status and error text, and then looks at
 * which files appeared.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A rectangle in page pixels whose right and bottom are exclusive: x 10 and width 20 give right()
// 30, while the last column inside is 29. The loops and overlap tests below rely on that.
struct Region {
  int x = 0, y = 0, width = 0, height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
};

// Reads one texture name per line. Blank lines are dropped, and so are lines whose first character
// is '#'. A list that cannot be opened comes back empty, so a caller that loops over it must check
// its size first.
std::vector<std::string> listedTextures() {
  std::ifstream in(std::string(SUDOKU_ART_DIR) + "/textures.txt");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // Trailing blanks and carriage returns are gone by now, so a line of spaces or a bare "\r"
    // counts as blank too.
    if (!line.empty() && line.front() != '#') names.push_back(line);
  }
  return names;
}

// Loads the 1x atlas once per suite. The static members belong to this class, so the font fixtures
// derived from it see the same objects, and their own suites run the same set-up again. Tests must
// treat them as read-only, or one test would change what the next one sees.
class BuiltAtlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string dir = SUDOKU_ASSET_DIR;
    // An ASSERT leaves only this function. The map and page are loaded before the region table is
    // filled, so a failure here adds no regions.
    ASSERT_TRUE(_map.load_file((dir + "/Sudoku_Game.xml").c_str())) << "no atlas map in " << dir;
    std::string error;
    ASSERT_TRUE(platform::loadPng(dir + "/Sudoku_Game.png", _page, error)) << error;
    for (const auto& sub : _map.child("TextureAtlas").children("SubTexture")) {
      // pugixml's as_int() gives 0 for an absent attribute, so a rectangle without a width arrives
      // as width 0 and fails the size check in RegionsLieOnThePageApartFromEachOther. A repeated
      // name overwrites the earlier entry.
      _regions[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                     sub.attribute("width").as_int(), sub.attribute("height").as_int()};
    }
  }

  // at() throws for an unknown name instead of adding an empty rectangle to the shared table, so a
  // misspelt or missing picture fails the test that asked for it.
  static const Region& region(const std::string& name) { return _regions.at(name); }

  static inline pugi::xml_document _map;
  static inline platform::Image _page;
  static inline std::map<std::string, Region> _regions;
};

TEST_F(BuiltAtlas, MapNamesEveryListedTextureAndBothFonts) {
  const auto names = listedTextures();
  // Without this floor an unreadable or cut-off list would let the loop below pass with little or
  // nothing checked.
  ASSERT_GT(names.size(), 40u);
  for (const auto& name : names) EXPECT_TRUE(_regions.count(name)) << name;
  EXPECT_TRUE(_regions.count("BoardNumbers"));
  EXPECT_TRUE(_regions.count("UserNumbers"));
  EXPECT_STREQ(_map.child("TextureAtlas").attribute("imagePath").as_string(), "Sudoku_Game.png");
}

// Two pictures sharing pixels would bleed into each other on screen, so each pair is compared
// once, with j starting after i.
TEST_F(BuiltAtlas, RegionsLieOnThePageApartFromEachOther) {
  ASSERT_LE(_page.width, 2048);
  ASSERT_LE(_page.height, 2048);
  // Copied into a vector because the pair loop needs indices, which a map does not offer.
  std::vector<std::pair<std::string, Region>> all(_regions.begin(), _regions.end());
  for (size_t i = 0; i < all.size(); ++i) {
    const Region& a = all[i].second;
    EXPECT_GT(a.width, 0) << all[i].first;
    EXPECT_GT(a.height, 0) << all[i].first;
    EXPECT_GE(a.x, 0) << all[i].first;
    EXPECT_GE(a.y, 0) << all[i].first;
    EXPECT_LE(a.right(), _page.width) << all[i].first;
    EXPECT_LE(a.bottom(), _page.height) << all[i].first;
    for (size_t j = i + 1; j < all.size(); ++j) {
      const Region& b = all[j].second;
      // The strict comparisons let neighbours touch: with a ending at right 10 and b starting at x
      // 10, 10 < 10 is false and there is no overlap. One shared column, b.x 9, makes it true when
      // the rows meet as well.
      const bool overlap = a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
      EXPECT_FALSE(overlap) << all[i].first << " overlaps " << all[j].first;
    }
  }
}

// Linear filtering samples one pixel beyond a region's edge: that pixel must repeat the edge.
TEST_F(BuiltAtlas, EdgePixelsAreRepeatedJustOutsideEachRegion) {
  for (const auto& [name, r] : _regions) {
    // A region on the page's border has no pixel outside that edge to read. Such a region is
    // skipped whole, its other edges included.
    if (r.x == 0 || r.y == 0 || r.right() >= _page.width || r.bottom() >= _page.height) continue;
    // Samples the edge instead of walking each pixel: width 67 gives step 9 and eight samples, at
    // offsets 0, 9 and so on up to 63. For widths below 7 the division gives 0, and max() keeps
    // the loop moving.
    for (int x = r.x; x < r.right(); x += std::max(1, r.width / 7)) {
      // Four bytes are one RGBA pixel, so coverage has to repeat along with colour.
      EXPECT_EQ(0, std::memcmp(_page.at(x, r.y), _page.at(x, r.y - 1), 4)) << name << " top, x " << x;
      EXPECT_EQ(0, std::memcmp(_page.at(x, r.bottom() - 1), _page.at(x, r.bottom()), 4)) << name << " bottom";
    }
    // The same sampling down the left and right edges. The corner pixels diagonally outside the
    // region are not looked at.
    for (int y = r.y; y < r.bottom(); y += std::max(1, r.height / 7)) {
      EXPECT_EQ(0, std::memcmp(_page.at(r.x, y), _page.at(r.x - 1, y), 4)) << name << " left, y " << y;
      EXPECT_EQ(0, std::memcmp(_page.at(r.right() - 1, y), _page.at(r.right(), y), 4)) << name << " right";
    }
  }
}

// The row-and-column mark is a 12 % wash of #e0524d: stored straight, its colour keeps
// its full strength; a premultiplied copy would read almost black.
TEST_F(BuiltAtlas, TranslucentPixelsKeepStraightColour) {
  const Region& mark = region("Ingame_BoardCell_Red");
  // Offset 33 is the middle of the 67-pixel tile, well away from its edges.
  const std::uint8_t* px = _page.at(mark.x + 33, mark.y + 33);
  // 12 % of 255 is 30.6, hence 31.
  EXPECT_NEAR(px[3], 31, 3);
  // Premultiplied, the red 224 would be stored as about 27, far outside the tolerance. The
  // tolerance itself is wide because at alpha 31 one step of a premultiplied channel is worth 255
  // / 31, about 8, once it is turned back into straight colour.
  EXPECT_NEAR(px[0], 0xe0, 10);
  EXPECT_NEAR(px[1], 0x52, 10);
  EXPECT_NEAR(px[2], 0x4d, 10);
}

// A picture's name and the exact size its region must have, used for both the game's atlas and the
// popup's.
struct ExpectedSize {
  const char* name;
  int width, height;
};

// Sizes the screens rely on: nine-slice pieces whose centre rectangles fix them,
// the switch parts, and the cell with its overlays at offset -6, -6.
TEST_F(BuiltAtlas, PicturesHaveTheSizesTheScreensLayOut) {
  // The three highlight frames are 79 = 67 + 2 x 6, which is what lets them sit at offset -6, -6
  // and stand out evenly on all four sides of the cell.
  const ExpectedSize cases[] = {
      {"Inicial_Bt9slices", 30, 30},
      {"Config_itenBkg", 70, 90},
      {"Config_toogleBkg_on", 138, 58},
      {"Config_toogleBkg_off", 140, 58},
      {"Config_toogle_btn", 58, 60},
      {"Ingame_BoardCell", 67, 67},
      {"Ingame_BoardCell_Red", 67, 67},
      {"Ingame_BoardCell_HighlightRed", 79, 79},
      {"Ingame_BoardCell_HighlightGreen", 79, 79},
      {"Ingame_BoardCell_HighlightYellow", 79, 79},
      {"Inicial_Board3x3", 240, 240},
      {"Inicial_Board4x4", 240, 240},
      {"Ingame_BG", 640, 960},
      {"Inicial_BtErase", 104, 64},
      {"Inicial_BtHint", 104, 64},
  };
  for (const auto& c : cases) {
    const Region& r = region(c.name);
    EXPECT_EQ(r.width, c.width) << c.name;
    EXPECT_EQ(r.height, c.height) << c.name;
  }
  // The width is exact, 5 + 630 + 5, but the height is only a lower bound of 48: a taller header
  // still holds the centre rectangle.
  const Region& header = region("Ingame_Header");
  EXPECT_EQ(header.width, 640);
  EXPECT_GE(header.height, 5 + 38 + 5) << "centre rectangle (5, 5, 630, 38) must fit";
}

// The board picture is also the clip of the board: the last cell of either layout,
// placed at 2 x (group + 1) + pitch x index inside the cell layer at (2, 2), must end inside it.
TEST_F(BuiltAtlas, BoardsHoldTheWholeGridOfTheirMode) {
  const double cell = region("Ingame_BoardCell").width;
  struct Layout {
    const char* board;
    int blocks, pitch;
    double cellScale;
  };
  for (const Layout& l : {Layout{"Ingame_Board_3x3", 3, 69, 1.0}, Layout{"Ingame_Board_4x4", 4, 39, 0.57}}) {
    // Index of the last cell in a row. For 3 blocks it is 8, for 4 blocks 15.
    const int last = l.blocks * l.blocks - 1;
    // The integer division picks the group of the last cell, and its gaps are counted from 1. For
    // 3x3: 2 + 2 x 3 + 69 x 8 + 67 = 627. For 4x4: 2 + 2 x 4 + 39 x 15 + 67 x 0.57 = 633.19.
    const double end = 2 + 2 * (last / l.blocks + 1) + l.pitch * last + cell * l.cellScale;
    // Each layout must fit its own picture and the 3x3 one as well, so the 4x4 grid is held to
    // both clips.
    for (const Region& clip : {region(l.board), region("Ingame_Board_3x3")}) {
      EXPECT_LE(end, clip.width) << l.board;
      EXPECT_LE(end, clip.height) << l.board;
    }
  }
}

// The invite popup keeps its pictures in an atlas of its own, and the game's holds none of them.
TEST(BuiltShareAtlas, HoldsThePopupsSixPicturesAndTheGameAtlasNone) {
  const std::string dir = SUDOKU_ASSET_DIR;
  pugi::xml_document map;
  ASSERT_TRUE(map.load_file((dir + "/Share.xml").c_str()));
  const auto root = map.child("TextureAtlas");
  EXPECT_STREQ(root.attribute("imagePath").as_string(), "Share.png");
  platform::Image page;
  std::string error;
  ASSERT_TRUE(platform::loadPng(dir + "/Share.png", page, error)) << error;
  std::map<std::string, Region> regions;
  for (const auto& sub : root.children("SubTexture")) {
    regions[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                  sub.attribute("width").as_int(), sub.attribute("height").as_int()};
  }
  const ExpectedSize cases[] = {
      {"popup_bkg_9slice", 57, 57},       {"popup_div_9slice", 30, 6},   {"popup_btnClose", 64, 64},
      {"popup_btnFacebook_icon", 80, 80}, {"popup_btnSMS_icon", 80, 80}, {"popup_btnOthers_icon", 80, 80},
  };
  // Together with the name lookups below, the equal count shows that the atlas holds these six
  // pictures and no extra one.
  EXPECT_EQ(regions.size(), std::size(cases));
  for (const auto& c : cases) {
    // Asserted before the subscript, because operator[] on a missing name would insert an empty
    // rectangle and the size checks would then report 0 instead of the real cause.
    ASSERT_TRUE(regions.count(c.name)) << c.name;
    const Region& r = regions[c.name];
    EXPECT_EQ(r.width, c.width) << c.name;
    EXPECT_EQ(r.height, c.height) << c.name;
    EXPECT_LE(r.right(), page.width) << c.name;
    EXPECT_LE(r.bottom(), page.height) << c.name;
  }

  pugi::xml_document game;
  ASSERT_TRUE(game.load_file((dir + "/Sudoku_Game.xml").c_str()));
  for (const auto& sub : game.child("TextureAtlas").children("SubTexture")) {
    // rfind with start 0 can match only at the beginning, so it returns 0 for a name that starts
    // with "popup_" and npos for others, even when the prefix occurs further in.
    EXPECT_NE(std::string(sub.attribute("name").as_string()).rfind("popup_", 0), 0u)
        << sub.attribute("name").as_string();
  }
}

class BuiltFont : public BuiltAtlas, public ::testing::WithParamInterface<const char*> {};

// Glyph rectangles are relative to the font's sheet, and the sheet is a region of the atlas page,
// so a glyph's pixel is found by adding both offsets.
TEST_P(BuiltFont, HasEveryDigitInsideItsSheet) {
  const std::string name = GetParam();
  pugi::xml_document fnt;
  ASSERT_TRUE(fnt.load_file((std::string(SUDOKU_ASSET_DIR) + "/" + name + ".fnt").c_str()));
  const auto font = fnt.child("font");
  const Region& sheet = region(name);
  EXPECT_EQ(font.child("common").attribute("scaleW").as_int(), sheet.width);
  EXPECT_EQ(font.child("common").attribute("scaleH").as_int(), sheet.height);
  // The page entry holds the bare region name, without a file extension, because the sheet is no
  // PNG of its own.
  EXPECT_STREQ(font.child("pages").child("page").attribute("file").as_string(), name.c_str());
  EXPECT_EQ(font.child("info").attribute("size").as_int(), 46);
  std::map<int, pugi::xml_node> chars;
  for (const auto& c : font.child("chars").children("char")) chars[c.attribute("id").as_int()] = c;
  // The descriptor's ids are character codes, so the digits are 48 to 57.
  for (int id = '0'; id <= '9'; ++id) {
    ASSERT_TRUE(chars.count(id)) << name << " lacks '" << static_cast<char>(id) << "'";
    const auto c = chars[id];
    const Region glyph{c.attribute("x").as_int(), c.attribute("y").as_int(), c.attribute("width").as_int(),
                       c.attribute("height").as_int()};
    EXPECT_GE(glyph.x, 0);
    EXPECT_GE(glyph.y, 0);
    EXPECT_LE(glyph.right(), sheet.width) << static_cast<char>(id);
    EXPECT_LE(glyph.bottom(), sheet.height) << static_cast<char>(id);
    EXPECT_GT(c.attribute("xadvance").as_int(), 0);
    // Counts pixels more than half covered. A glyph box that lies inside the sheet but over an
    // empty place passes the bounds checks above and is caught only here.
    int inked = 0;
    for (int y = glyph.y; y < glyph.bottom(); ++y)
      for (int x = glyph.x; x < glyph.right(); ++x) inked += _page.at(sheet.x + x, sheet.y + y)[3] > 128;
    EXPECT_GT(inked, 30) << name << " '" << static_cast<char>(id) << "' has no ink";
  }
}

INSTANTIATE_TEST_SUITE_P(BothFonts, BuiltFont, ::testing::Values("BoardNumbers", "UserNumbers"));

// The atlas drawn at 2x: the same names, every rectangle exactly twice as large, and each
// picture the same picture (averaged back down to 1x it matches the 1x one).
std::map<std::string, Region> regionsOf(const pugi::xml_document& map) {
  std::map<std::string, Region> regions;
  for (const auto& sub : map.child("TextureAtlas").children("SubTexture")) {
    regions[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                  sub.attribute("width").as_int(), sub.attribute("height").as_int()};
  }
  return regions;
}

// Mean difference per channel between a 1x rectangle and the 2 x 2 averages of a 2x one,
// colour weighted by coverage so that invisible pixels do not count.
double meanDifferenceAtHalf(const platform::Image& unitPage, const Region& unit, const platform::Image& doublePage,
                            const Region& twice) {
  // Walks the 1x rectangle and reads a 2 x 2 block for each of its pixels. Of the 2x rectangle
  // only the corner is used, so the caller must make sure that twice the unit size fits on the 2x
  // page.
  double sum = 0;
  for (int y = 0; y < unit.height; ++y) {
    for (int x = 0; x < unit.width; ++x) {
      const std::uint8_t* one = unitPage.at(unit.x + x, unit.y + y);
      double avg[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint8_t* p = doublePage.at(twice.x + 2 * x + dx, twice.y + 2 * y + dy);
          // Each of the four pixels adds a quarter of its colour times coverage. Two opaque pixels
          // of red 200 beside two clear ones give colour 100 and alpha 127.5. A 1x pixel of red
          // 200 at alpha 128 weighs 100.4, so the two agree closely although the straight colours
          // were never averaged.
          for (int c = 0; c < 3; ++c) avg[c] += p[c] * p[3] / 255.0 / 4;
          avg[3] += p[3] / 4.0;
        }
      for (int c = 0; c < 3; ++c) sum += std::abs(one[c] * one[3] / 255.0 - avg[c]);
      sum += std::abs(one[3] - avg[3]);
    }
  }
  // Four channels per pixel, on a scale of 0 to 255. An empty rectangle would give 0 / 0, which
  // fails the caller's "less than" comparison instead of passing it.
  return sum / (4.0 * unit.width * unit.height);
}

TEST_F(BuiltAtlas, TheTwiceAtlasHoldsEveryPictureAtTwiceItsSize) {
  const std::string dir = SUDOKU_ASSET_DIR;
  pugi::xml_document map;
  ASSERT_TRUE(map.load_file((dir + "/Sudoku_Game@2x.xml").c_str())) << "no 2x atlas map in " << dir;
  EXPECT_STREQ(map.child("TextureAtlas").attribute("imagePath").as_string(), "Sudoku_Game@2x.png");
  platform::Image page;
  std::string error;
  ASSERT_TRUE(platform::loadPng(dir + "/Sudoku_Game@2x.png", page, error)) << error;
  const auto twice = regionsOf(map);
  // Equal counts, plus each 1x name being found below, mean that the two atlases hold the same set
  // of names.
  EXPECT_EQ(twice.size(), _regions.size());
  for (const auto& [name, unit] : _regions) {
    ASSERT_TRUE(twice.count(name)) << name << " is missing from the 2x atlas";
    const Region& r = twice.at(name);
    EXPECT_EQ(r.width, 2 * unit.width) << name;
    EXPECT_EQ(r.height, 2 * unit.height) << name;
    // Asserted, not just expected, because the comparison below reads pixels out to these edges.
    ASSERT_LE(r.right(), page.width) << name;
    ASSERT_LE(r.bottom(), page.height) << name;
    // The limit leaves room for the small differences between drawing a shape at 2x and drawing it
    // at 1x, while another picture or a shifted one should stand out.
    EXPECT_LT(meanDifferenceAtHalf(_page, unit, page, r), 6) << name << " is not the 1x picture at 2x";
  }
}

// A fixture type of its own, since instantiating a suite runs each of its TEST_P bodies: sharing
// BuiltFont would mix the two sets of checks.
class BuiltTwiceFont : public BuiltAtlas, public ::testing::WithParamInterface<const char*> {};

// Every number of the 2x descriptor is twice the 1x one's, so a text lays out alike with both.
TEST_P(BuiltTwiceFont, DescribesTheSameGlyphsAtTwiceTheirMeasures) {
  const std::string name = GetParam();
  pugi::xml_document unit, twice;
  ASSERT_TRUE(unit.load_file((std::string(SUDOKU_ASSET_DIR) + "/" + name + ".fnt").c_str()));
  ASSERT_TRUE(twice.load_file((std::string(SUDOKU_ASSET_DIR) + "/" + name + "@2x.fnt").c_str()));
  const auto u = unit.child("font"), t = twice.child("font");
  // The page is named without "@2x": the region has the same name in both atlases, and the atlas
  // that is loaded decides which pixels are meant.
  EXPECT_STREQ(t.child("pages").child("page").attribute("file").as_string(), name.c_str());
  EXPECT_EQ(t.child("info").attribute("size").as_int(), 2 * u.child("info").attribute("size").as_int());
  for (const char* key : {"lineHeight", "base", "scaleW", "scaleH"})
    EXPECT_EQ(t.child("common").attribute(key).as_int(), 2 * u.child("common").attribute(key).as_int()) << key;
  std::map<int, pugi::xml_node> twiceChars;
  for (const auto& c : t.child("chars").children("char")) twiceChars[c.attribute("id").as_int()] = c;
  int count = 0;
  for (const auto& c : u.child("chars").children("char")) {
    const int id = c.attribute("id").as_int();
    ASSERT_TRUE(twiceChars.count(id)) << id;
    for (const char* key : {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"})
      EXPECT_EQ(twiceChars[id].attribute(key).as_int(), 2 * c.attribute(key).as_int()) << id << " " << key;
    ++count;
  }
  // The loop shows that each 1x glyph has a 2x partner. The equal count rules out extra 2x glyphs,
  // and a 1x id listed twice would make the count too large.
  EXPECT_EQ(twiceChars.size(), static_cast<size_t>(count));
}

INSTANTIATE_TEST_SUITE_P(BothFonts, BuiltTwiceFont, ::testing::Values("BoardNumbers", "UserNumbers"));

// Runs the tool on a throw-away art folder.
struct ToolRun {
  int status = 0;
  std::string errors;
};

// Runs the tool through the shell and waits for it. Paths are quoted, but the options go in bare
// so that "--name Share" splits into two arguments.
ToolRun runBuilder(const fs::path& art, const fs::path& out, const std::string& options = "") {
  // The log lies beside the output folder, not in it, so it never counts as something the tool
  // wrote. The shell opens it before the tool starts, so the parent folder must exist already.
  const fs::path log = out.string() + ".stderr";
  const std::string command = std::string("\"") + ATLAS_BUILDER_PATH + "\" " + options + " \"" + art.string() +
                              "\" \"" + out.string() + "\" > /dev/null 2> \"" + log.string() + "\"";
  ToolRun run;
  // On POSIX this is a wait status, not the exit code: exit code 1 arrives as 256. Compare it with
  // 0 and nothing else.
  run.status = std::system(command.c_str());
  std::ifstream in(log);
  std::stringstream text;
  // With an empty log this insertion copies nothing and sets the fail bit on text, but str() still
  // returns the empty string.
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

using test_support::TempFolder;
void writeFile(const fs::path& path, const std::string& text) { TempFolder::writeFile(path, text); }

// One flat opaque colour, so a pixel can be compared exactly, and unequal sides, so a swapped
// width and height would show.
const char* kSmallSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect width=\"20\" height=\"10\" "
    "fill=\"#336699\"/></svg>";

// One broken art folder and the words the tool must print about it.
struct BadArtCase {
  const char* label;
  const char* listed;      // textures.txt
  const char* brokenName;  // an SVG written with `brokenText`, or null
  const char* brokenText;
  const char* expectedInErrors;
};

class AtlasBuilderRefuses : public ::testing::TestWithParam<BadArtCase> {};

// Every case also gets a sound Fine_Picture.svg, so the refusal has to come from the broken entry
// and not from a folder without usable art.
TEST_P(AtlasBuilderRefuses, BadArtWithANonZeroExitNamingIt) {
  const BadArtCase& c = GetParam();
  const TempFolder temp(std::string("atlas-bad-") + c.label);
  const fs::path& root = temp.path();
  writeFile(root / "art" / "textures.txt", c.listed);
  writeFile(root / "art" / "Fine_Picture.svg", kSmallSvg);
  if (c.brokenName) writeFile(root / "art" / (std::string(c.brokenName) + ".svg"), c.brokenText);
  const ToolRun run = runBuilder(root / "art", root / "out");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find(c.expectedInErrors), std::string::npos) << run.errors;
  // A map left behind could be taken for a finished atlas by whatever reads the folder next.
  EXPECT_FALSE(fs::exists(root / "out" / "Sudoku_Game.xml")) << "no map may be written for broken art";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasBuilderRefuses,
    ::testing::Values(BadArtCase{"missing", "Fine_Picture\nGhost_Texture\n", nullptr, nullptr,
                                 "missing art for texture 'Ghost_Texture'"},
                      BadArtCase{"unparsable", "Fine_Picture\nTorn_Page\n", "Torn_Page", "<svg xmlns=\"http://www.w3.o",
                                 "'Torn_Page'"},
                      BadArtCase{"no-size", "Vague\n", "Vague", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
                                 "'Vague'"},
                      BadArtCase{"too-large", "Fine_Picture\nBanner\n", "Banner",
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3000\" height=\"8\"/>", "2048"},
                      BadArtCase{"listed-twice", "Fine_Picture\nFine_Picture\n", nullptr, nullptr, "'Fine_Picture'"}),
    [](const auto& testInfo) {
      // googletest accepts only letters, digits and underscores in parameter names, so "no-size"
      // becomes "no_size".
      std::string name = testInfo.param.label;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

TEST(AtlasBuilder, SmallArtFolderGivesMapAndPageWithTheNamedPicture) {
  const TempFolder temp("atlas-small");
  const fs::path& root = temp.path();
  // The comment line and the blank line are part of the test: neither may be taken for a texture
  // name.
  writeFile(root / "art" / "textures.txt", "# one group\nFine_Picture\n\n");
  writeFile(root / "art" / "Fine_Picture.svg", kSmallSvg);
  const ToolRun run = runBuilder(root / "art", root / "out");
  ASSERT_EQ(run.status, 0) << run.errors;
  pugi::xml_document map;
  ASSERT_TRUE(map.load_file((root / "out" / "Sudoku_Game.xml").c_str()));
  const auto sub = map.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "Fine_Picture");
  // A name that is not found gives a null node, whose attributes would read as 0, so this is
  // asserted before they are used.
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub.attribute("width").as_int(), 20);
  EXPECT_EQ(sub.attribute("height").as_int(), 10);
  platform::Image page;
  std::string error;
  ASSERT_TRUE(platform::loadPng((root / "out" / "Sudoku_Game.png").string(), page, error)) << error;
  // The centre of the 20 x 10 picture, clear of any blending at its edges.
  const std::uint8_t* px = page.at(sub.attribute("x").as_int() + 10, sub.attribute("y").as_int() + 5);
  EXPECT_EQ(px[0], 0x33);
  EXPECT_EQ(px[1], 0x66);
  EXPECT_EQ(px[2], 0x99);
  EXPECT_EQ(px[3], 0xff);
}

}  // namespace

// Uses the option that the popup's atlas needs: the name must appear in both file names and in the
// map's imagePath, and the default name must not be written beside it.
TEST(AtlasBuilder, ANamedAtlasIsWrittenUnderItsNameOnly) {
  const TempFolder temp("atlas-named");
  const fs::path& root = temp.path();
  writeFile(root / "art" / "textures.txt", "Fine_Picture\n");
  writeFile(root / "art" / "Fine_Picture.svg", kSmallSvg);
  const ToolRun run = runBuilder(root / "art", root / "out", "--name Share");
  ASSERT_EQ(run.status, 0) << run.errors;
  pugi::xml_document map;
  ASSERT_TRUE(map.load_file((root / "out" / "Share.xml").c_str()));
  EXPECT_STREQ(map.child("TextureAtlas").attribute("imagePath").as_string(), "Share.png");
  EXPECT_TRUE(map.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "Fine_Picture"));
  EXPECT_TRUE(fs::exists(root / "out" / "Share.png"));
  EXPECT_FALSE(fs::exists(root / "out" / "Sudoku_Game.xml"));
}

// The name suffix and the doubled rectangle, 20 x 10 to 40 x 20, must go together, so that both
// scales can share one output folder.
TEST(AtlasBuilder, ScaleTwoWritesTheSuffixedAtlasAtTwiceThePixels) {
  const TempFolder temp("atlas-twice");
  const fs::path& root = temp.path();
  writeFile(root / "art" / "textures.txt", "Fine_Picture\n");
  writeFile(root / "art" / "Fine_Picture.svg", kSmallSvg);
  const ToolRun run = runBuilder(root / "art", root / "out", "--scale 2");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(fs::exists(root / "out" / "Sudoku_Game.xml")) << "the 1x atlas is another run's";
  pugi::xml_document map;
  ASSERT_TRUE(map.load_file((root / "out" / "Sudoku_Game@2x.xml").c_str()));
  EXPECT_STREQ(map.child("TextureAtlas").attribute("imagePath").as_string(), "Sudoku_Game@2x.png");
  const auto sub = map.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "Fine_Picture");
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub.attribute("width").as_int(), 40);
  EXPECT_EQ(sub.attribute("height").as_int(), 20);
  EXPECT_TRUE(fs::exists(root / "out" / "Sudoku_Game@2x.png"));

  // Zero, a fraction, a word and too large a number must each be refused. They write to a folder
  // of their own, apart from the good run's files.
  for (const char* bad : {"--scale 0", "--scale 2.5", "--scale x", "--scale 9"}) {
    EXPECT_NE(runBuilder(root / "art", root / "bad", bad).status, 0) << bad;
  }
}

// Taken as part of a path, "../Escaped" would climb out of the output folder and land in the
// test's root, which is where the last check looks.
TEST(AtlasBuilder, RefusesANameThatIsAPath) {
  const TempFolder temp("atlas-bad-name");
  const fs::path& root = temp.path();
  writeFile(root / "art" / "textures.txt", "Fine_Picture\n");
  writeFile(root / "art" / "Fine_Picture.svg", kSmallSvg);
  const ToolRun run = runBuilder(root / "art", root / "out", "--name ../Escaped");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.errors.find("usage"), std::string::npos) << run.errors;
  EXPECT_FALSE(fs::exists(root / "Escaped.xml"));
}
