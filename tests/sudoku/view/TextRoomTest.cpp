#include "sudoku/view/TextRoom.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>
#include "mobile/locale/SharedTextRenderer.h"
#include "platform/text/TextRenderer.h"

using platform::Rect;
using sudoku::view::inkRows;
using sudoku::view::SolidMask;

namespace {

// A picture drawn from rows of characters: '#' solid, '+' half see-through, '.' clear.
platform::Image pictureOf(const std::vector<std::string>& rows) {
  platform::Image image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const char c = rows[y][x];
      image.at(x, y)[3] = c == '#' ? 255 : c == '+' ? 128 : 0;
    }
  }
  return image;
}

// A 6 x 6 label with clipped corners and a see-through shadow along its bottom.
const std::vector<std::string> kLabel = {
    ".####.",  //
    "######",  //
    "######",  //
    "######",  //
    ".####.",  //
    "++++++",  //
};

struct BoxCase {
  const char* name;
  std::vector<std::string> picture;
  int width, height;
  std::optional<Rect> grid;
  Rect within;
  double minHeight;
  Rect expected;
};

class WidestBox : public ::testing::TestWithParam<BoxCase> {};

}  // namespace

TEST_P(WidestBox, FindsTheWidestSolidRectangleOfTheDrawnPicture) {
  const BoxCase& c = GetParam();
  const SolidMask mask(pictureOf(c.picture), c.width, c.height, c.grid);
  const Rect box = mask.widestBox(c.within, c.minHeight);
  EXPECT_EQ(box.x, c.expected.x);
  EXPECT_EQ(box.y, c.expected.y);
  EXPECT_EQ(box.width, c.expected.width);
  EXPECT_EQ(box.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, WidestBox,
    ::testing::Values(
        // Low enough to pass the clipped corners: the full width, between them.
        BoxCase{"Unscaled", kLabel, 6, 6, std::nullopt, {0, 0, 6, 6}, 3, {0, 1, 6, 3}},
        // Taller than the rows between the corners: narrower, and the shadow never counts.
        BoxCase{"TallerThanTheFullRows", kLabel, 6, 6, std::nullopt, {0, 0, 6, 6}, 5, {1, 0, 4, 5}},
        // Stretched whole: the clipped corners grow with the picture.
        BoxCase{"StretchedWhole", kLabel, 12, 6, std::nullopt, {0, 0, 12, 6}, 3, {0, 1, 12, 3}},
        // A nine-slice keeps its one-pixel corners while its middle stretches.
        BoxCase{"NineSlice", kLabel, 20, 12, Rect{1, 1, 4, 3}, {0, 0, 20, 12}, 3, {0, 1, 20, 9}},
        BoxCase{"NineSliceTall", kLabel, 20, 12, Rect{1, 1, 4, 3}, {0, 0, 20, 12}, 11, {1, 0, 18, 11}},
        // Only inside the given part of the picture.
        BoxCase{"Within", kLabel, 6, 6, std::nullopt, {3, 0, 3, 6}, 3, {3, 1, 3, 3}},
        // Nothing solid is that high.
        BoxCase{"TooHigh", kLabel, 6, 6, std::nullopt, {0, 0, 6, 6}, 6, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

TEST(InkRows, AreTheRowsHoldingAnyInk) {
  EXPECT_EQ(inkRows(pictureOf({"...", ".+.", "...", "#..", "..."})), std::make_pair(1, 4));
  EXPECT_EQ(inkRows(pictureOf({"...", "..."})), std::make_pair(0, 0));
}

// A text fits its box at one size in design units, whatever resolution texts are drawn at for
// the stage: a large stage draws them at twice the pixels, not at half the size.
TEST(FittingTextSize, IsTheSameAtEveryContentScale) {
  platform::text::TextRenderer renderer;
  mobile::locale::initSharedTextRenderer(&renderer);
  struct Box {
    const char* text;
    double size, w, h;
  };
  for (const Box& box : {Box{"Advanced", 44, 220, 60}, Box{"Zaawansowany", 44, 220, 60}, Box{"Classic", 44, 90, 60}}) {
    mobile::locale::setTextContentScale(1);
    const double atOne = sudoku::view::fittingTextSize(box.text, box.size, box.w, box.h);
    for (double scale : {2.0, 3.0}) {
      mobile::locale::setTextContentScale(scale);
      EXPECT_NEAR(sudoku::view::fittingTextSize(box.text, box.size, box.w, box.h), atOne, 0.5)
          << box.text << " at " << scale;
    }
  }
  mobile::locale::setTextContentScale(1);
  mobile::locale::initSharedTextRenderer(nullptr);
}
