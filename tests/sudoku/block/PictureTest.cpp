#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"

using boardtest::BoardFixture;
using boardtest::pixelAt;
using boardtest::Rgb;
using sudoku::view::game::Block;
using sudoku::view::game::BlockPtr;
using sudoku::view::game::SelectButton;
using sudoku::view::game::SelectButtonPtr;

namespace {

constexpr std::uint32_t kStage = 0x808080;
constexpr int kRowY = 40;
constexpr int kPitch = 90;

int cellX(int k) { return 20 + k * kPitch; }

// Counts the pixels of a rectangle of the frame that pass a test.
int countPixels(const platform::Image& frame, int x0, int y0, int w, int h, const std::function<bool(Rgb)>& test) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += test(pixelAt(frame, x, y)) ? 1 : 0;
  return n;
}

bool isDark(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }
bool isBlueInk(Rgb c) { return c.b > c.r + 40 && c.b > c.g + 10; }
bool isRed(Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; }
bool isGreen(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; }
bool isAmber(Rgb c) { return c.r > 140 && c.g > 80 && c.b < 70; }

struct CellPicture {
  const char* name;
  std::function<void(Block&)> apply;
};

// One row of cells in their looks, a row of 16 x 16 cells and a row of number buttons.
struct PictureFixture : BoardFixture {
  std::vector<BlockPtr> cells;
  std::vector<SelectButtonPtr> buttons;

  const std::vector<CellPicture> row = {
      {"empty", [](Block&) {}},
      {"given", [](Block& b) { b.number = b.putNumber = 5, b.isFixed = true, b.showFixed(); }},
      {"entered", [](Block& b) { b.putNumber = 3, b.showNormal(); }},
      {"selected", [](Block& b) { b.setBoardHighlight(true), b.setSelected(true); }},
      {"shows the number", [](Block& b) { b.putNumber = 6, b.showNormal(), b.setNumberHighlight(true); }},
      {"row or column", [](Block& b) { b.setBoardHighlight(true); }},
      {"hint", [](Block& b) { b.number = b.putNumber = 9, b.isFixed = true, b.showFixed(), b.showHint(); }},
  };

  void SetUp() override {
    BoardFixture::SetUp();
    host.stage().setColor(kStage);
    for (size_t k = 0; k < row.size(); ++k) addCell(static_cast<int>(k), kRowY, row[k].apply);
    addCell(0, 150, [](Block& b) { b.putNumber = 4, b.showWrong(7); });
    addCell(1, 150, [](Block& b) { b.number = b.putNumber = 16, b.isFixed = true, b.showFixed(); })->show4x4Mode();
    addCell(2, 150, [](Block& b) { b.putNumber = 12, b.showNormal(); })->show4x4Mode();
    const int numbers[] = {1, 2, 9, 16};
    for (int k = 0; k < 4; ++k) {
      buttons.push_back(std::make_shared<SelectButton>());
      buttons.back()->initialize(cellX(k), 260, numbers[k]);
      host.stage().addChild(buttons.back());
    }
    buttons[1]->select();
    buttons[2]->disabled();
  }

  BlockPtr addCell(int k, int y, const std::function<void(Block&)>& apply) {
    cells.push_back(cell(k, 0));
    cells.back()->setPosition(cellX(k), y);
    host.stage().addChild(cells.back());
    apply(*cells.back());
    return cells.back();
  }
};

TEST_F(PictureFixture, CellsAndButtonsDrawTheirLayers) {
  const auto frame = host.frame();
  std::filesystem::create_directories(SUDOKU_TEST_OUTPUT_DIR);
  EXPECT_TRUE(host.saveFrame(std::string(SUDOKU_TEST_OUTPUT_DIR) + "/block_cells_and_buttons.png"));

  const int size = static_cast<int>(cells[0]->base()->width());
  // The number box: the face less 2 units on each side.
  auto inBox = [&](int k, const std::function<bool(Rgb)>& test) {
    return countPixels(frame, cellX(k) + 2, kRowY + 2, size - 4, size - 4, test);
  };
  EXPECT_EQ(inBox(0, isDark), 0) << "an empty cell shows no number";
  EXPECT_GT(inBox(1, isDark), 40) << "the given number in dark print";
  EXPECT_EQ(inBox(1, isBlueInk), 0);
  // Black at 80 % over the cream face: its darkest ink keeps a fifth of the face's light.
  int darkest = 255;
  for (int y = kRowY + 2; y < kRowY + size - 2; ++y)
    for (int x = cellX(1) + 2; x < cellX(1) + size - 2; ++x) darkest = std::min(darkest, pixelAt(frame, x, y).g);
  EXPECT_NEAR(darkest, 0.2 * 250, 15);
  EXPECT_GT(inBox(2, isBlueInk), 40) << "the entry in the pen's blue";
  EXPECT_EQ(inBox(2, isDark), 0);

  // The frames lie 6 units out from the face: their strokes fall on and just outside its edge.
  const int midY = kRowY + size / 2;
  EXPECT_TRUE(isRed(pixelAt(frame, cellX(3) + 1, midY))) << "selected: the red frame";
  EXPECT_FALSE(isRed(pixelAt(frame, cellX(2) + 1, midY)));
  EXPECT_TRUE(isGreen(pixelAt(frame, cellX(4) + 6, midY))) << "the green frame";
  EXPECT_TRUE(isAmber(pixelAt(frame, cellX(6) - 1, kRowY + 5))) << "the hint's corner mark";
  EXPECT_FALSE(isAmber(pixelAt(frame, cellX(1) - 1, kRowY + 5)));

  // The row-and-column mark tints the face faintly rose.
  const Rgb plain = pixelAt(frame, cellX(0) + 30, kRowY + 10), marked = pixelAt(frame, cellX(5) + 30, kRowY + 10);
  EXPECT_GT(plain.g - marked.g, 5) << "rose wash";

  // The wrong-entry signal: the refused number in blue and the red frame.
  EXPECT_TRUE(isRed(pixelAt(frame, cellX(0) + 1, 150 + size / 2)));
  EXPECT_GT(countPixels(frame, cellX(0) + 2, 152, size - 4, size - 4, isBlueInk), 40);

  // A 16 x 16 cell is 0.57 of the size and its two-digit number stays inside it.
  const int small = static_cast<int>(size * Block::SCALE_4X4);
  EXPECT_GT(countPixels(frame, cellX(1), 150, small, small, isDark), 20);
  EXPECT_EQ(countPixels(frame, cellX(1) + small + 1, 150, 8, small, isDark), 0);

  // A disabled button is almost the stage; an enabled one is its paper face.
  const auto buttonCentre = [&](int k) { return pixelAt(frame, cellX(k) + 8, 260 + 8); };
  EXPECT_NEAR(buttonCentre(2).r, 0x80, 20);
  EXPECT_GT(buttonCentre(0).r, 0xE0);
  EXPECT_LT(buttonCentre(1).r, buttonCentre(0).r) << "a selected button is paler over the grey stage";
  EXPECT_GT(countPixels(frame, cellX(3), 260, 58, 64, isDark), 30) << "the button's number";
}

TEST_F(PictureFixture, TheSignalsLeaveThePictureWhenTheirSecondIsOver) {
  host.advance(1.2);
  const auto frame = host.frame();
  const int size = static_cast<int>(cells[0]->base()->width());
  EXPECT_FALSE(isAmber(pixelAt(frame, cellX(6) - 1, kRowY + 5))) << "the hint frame is gone";
  EXPECT_FALSE(isRed(pixelAt(frame, cellX(0) + 1, 150 + size / 2))) << "the red frame is gone";
  EXPECT_GT(countPixels(frame, cellX(0) + 2, 152, size - 4, size - 4, isBlueInk), 40) << "the old entry, 4";
  EXPECT_TRUE(isRed(pixelAt(frame, cellX(3) + 1, kRowY + size / 2))) << "a selection has no time limit";
}

}  // namespace
