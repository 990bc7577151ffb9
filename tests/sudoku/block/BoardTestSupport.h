#pragma once
// The real atlas and bitmap fonts, loaded once per test program, and one headless host whose
// frame clock times the cells' signals. The host is shared: the atlas textures are cached for
// the whole program and belong to the renderer they were first drawn with.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/core/Image.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/fonts/BitmapFonts.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/SelectButton.h"
#include "support/AtlasOnce.h"

namespace boardtest {

// Made before any texture is loaded, so it is torn down after all of them.
inline platform::testing::TestHost& sharedHost() {
  static platform::testing::TestHost host;
  return host;
}

using test_support::loadAtlasOnce;

struct BoardFixture : ::testing::Test {
  platform::testing::TestHost& host = sharedHost();
  std::uint32_t stageColour = host.stage().color();

  void SetUp() override { ASSERT_TRUE(loadAtlasOnce(host)) << "the atlas in " << SUDOKU_ASSET_DIR << " did not load"; }
  void TearDown() override {
    host.stage().removeChildren();
    host.stage().setColor(stageColour);
    if (!host.app().isActive()) host.bringToForeground();
  }

  static sudoku::view::game::BlockPtr cell(int i = 0, int j = 0) {
    auto block = std::make_shared<sudoku::view::game::Block>(sharedHost().app().juggler());
    block->initialize(i, j);
    return block;
  }
};

struct Rgb {
  int r, g, b;
};

inline Rgb pixelAt(const platform::Image& frame, int x, int y) {
  const auto* p = frame.at(x, y);
  return {p[0], p[1], p[2]};
}

}  // namespace boardtest
