// The look switched while a game runs: the board's pictures come from the dark atlas, uploaded
// into the same textures, and switching back draws the light frame again, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ScreenDriver.h"
#include "platform/core/Image.h"
#include "platform/core/Look.h"
#include "sudoku/view/GameView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/game/Block.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::Look;

// An application directory with dark twins of the atlas pictures whose colours are the light
// ones turned over (255 - value), so every untinted picture's dark pixels are known.
fs::path applicationDirectoryWithDarkAtlas(const test_support::TempFolder& folder) {
  const fs::path dir = folder / "app";
  fs::copy(SUDOKU_ASSET_DIR, dir, fs::copy_options::recursive);
  for (const char* name : {"Sudoku_Game.png", "Sudoku_Game@2x.png"}) {
    if (!fs::exists(dir / name)) continue;
    platform::Image picture;
    std::string error;
    EXPECT_TRUE(platform::loadPng((dir / name).string(), picture, error)) << error;
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
      for (size_t c = 0; c < 3; ++c) picture.pixels[i + c] = static_cast<std::uint8_t>(255 - picture.pixels[i + c]);
    }
    const std::string dark = platform::lookFile((dir / name).string(), Look::Dark);
    EXPECT_TRUE(platform::savePng(picture, dark, error)) << error;
  }
  return dir;
}

class GameRun : public test_support::ProgramHarness {
 public:
  explicit GameRun(const test_support::ProgramOptions& options)
      : ProgramHarness(options),
        driver(std::make_unique<app::ScreenDriver>(
            host.app(), *program, [this](double s) { host.advance(s); },
            std::string(SUDOKU_TEST_OUTPUT_DIR) + "/e2e")) {
    start();
  }
  void startClassicGame() {
    ASSERT_TRUE(driver->waitFor("lobby", 10));
    host.advance(1.0);
    driver->tap(*driver->screen<sudoku::view::LobbyView>("lobby")->boardBt3x3());
    ASSERT_TRUE(driver->waitFor("level"));
    host.advance(1.0);
    driver->tap(*driver->screen<sudoku::view::LevelView>("level")->levelBtn(1));
    ASSERT_TRUE(driver->waitFor("game"));
    host.advance(4.0);  // generation, blanking, start, preselection and the appearing animation
  }
  sudoku::view::GameView& game() { return *driver->screen<sudoku::view::GameView>("game"); }
  std::unique_ptr<app::ScreenDriver> driver;
};

// The classic board's cells; the view keeps the 16 x 16 board's beside them, hidden.
constexpr int kClassicSide = 9;

// The bounds of the classic board's cells on the stage.
template <class Run>
platform::Rect boardOf(Run& run) {
  const auto& blocks = run.game().blocks();
  platform::Rect board = blocks[0][0]->getBounds(&run.host.stage());
  for (int i = 0; i < kClassicSide; ++i) {
    for (int j = 0; j < kClassicSide; ++j) {
      board = board.united(blocks[static_cast<size_t>(i)][static_cast<size_t>(j)]->getBounds(&run.host.stage()));
    }
  }
  return board;
}

int differingPixels(const platform::Image& a, const platform::Image& b, const platform::Rect& area) {
  int differing = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
      if (std::memcmp(a.at(x, y), b.at(x, y), 4) != 0) ++differing;
    }
  }
  return differing;
}

int channelDistance(const std::uint8_t* a, const std::uint8_t* b) {
  int worst = 0;
  for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
  return worst;
}

}  // namespace

TEST(DarkLook, SwitchedDuringAGameTheBoardShowsTheDarkAtlasAndSwitchingBackDrawsTheSameLightFrame) {
  const test_support::TempFolder folder("darklook");
  test_support::ProgramOptions options;
  options.appDirectory = applicationDirectoryWithDarkAtlas(folder).string();
  options.seed = 5;
  GameRun run(options);
  ASSERT_NO_FATAL_FAILURE(run.startClassicGame());
  ASSERT_EQ(platform::LookState::current(), Look::Light);
  const platform::Image light = run.host.frame();
  run.saveScreen("look/game-light");

  run.program->look().choose(Look::Dark);
  run.host.advance(1.0 / 60);
  EXPECT_EQ(platform::LookState::current(), Look::Dark);
  const platform::Image dark = run.host.frame();
  run.saveScreen("look/game-dark");
  ASSERT_EQ(dark.width, light.width);
  ASSERT_EQ(dark.height, light.height);

  // Inside every blank cell (its picture alone, untinted) the dark frame is the light one turned
  // over, as the dark atlas is the light one turned over; linear filtering keeps that within a
  // rounding step or two.
  int cellsChecked = 0;
  const double scale = run.host.designScale();
  const auto& blocks = run.game().blocks();
  for (int i = 0; i < kClassicSide; ++i) {
    for (int j = 0; j < kClassicSide; ++j) {
      const auto& cell = blocks[static_cast<size_t>(i)][static_cast<size_t>(j)];
      if (cell->isFixed || cell->putNumber != 0) continue;
      const platform::Rect r = cell->getBounds(&run.host.stage());
      // The middle of the cell, away from its border and any marks near its edges.
      const int x0 = static_cast<int>(r.x + r.width * 0.35), x1 = static_cast<int>(r.x + r.width * 0.65);
      const int y0 = static_cast<int>(r.y + r.height * 0.35), y1 = static_cast<int>(r.y + r.height * 0.65);
      int worst = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t* l = light.at(x, y);
          const std::uint8_t turned[3] = {static_cast<std::uint8_t>(255 - l[0]), static_cast<std::uint8_t>(255 - l[1]),
                                          static_cast<std::uint8_t>(255 - l[2])};
          worst = std::max(worst, channelDistance(dark.at(x, y), turned));
        }
      }
      EXPECT_LE(worst, 3) << "cell " << cell->indexX << "," << cell->indexY << " at scale " << scale;
      ++cellsChecked;
    }
  }
  EXPECT_GT(cellsChecked, 9) << "a Very Easy board has at least two blanks a row";

  run.program->look().choose(Look::Light);
  run.host.advance(1.0 / 60);
  const platform::Image lightAgain = run.host.frame();
  // The board, byte for byte (the game clock beside it may have ticked meanwhile).
  const platform::Rect board = boardOf(run);
  EXPECT_EQ(differingPixels(lightAgain, light, board), 0) << "the light look comes back exactly";
  EXPECT_GT(board.width, 300);
}

TEST(DarkLook, AGameStartedDarkDrawsTheBoardAsAGameSwitchedToDarkDoes) {
  const test_support::TempFolder folder("darkstart");
  const std::string appDirectory = applicationDirectoryWithDarkAtlas(folder).string();
  platform::Image switched, started;
  platform::Rect board;
  for (const bool fromTheStart : {false, true}) {
    test_support::ProgramOptions options;
    options.appDirectory = appDirectory;
    options.seed = 9;
    if (fromTheStart) options.look = Look::Dark;
    GameRun run(options);
    ASSERT_NO_FATAL_FAILURE(run.startClassicGame());
    if (!fromTheStart) run.program->look().choose(Look::Dark);
    run.host.advance(1.0 / 60);
    ASSERT_EQ(platform::LookState::current(), Look::Dark);
    (fromTheStart ? started : switched) = run.host.frame();
    board = boardOf(run);
  }
  ASSERT_EQ(started.width, switched.width);
  EXPECT_EQ(differingPixels(started, switched, board), 0);
}
