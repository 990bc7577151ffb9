#pragma once
// Loads the game's real atlas and bitmap fonts once per test program, pumping the given host
// until the loader reports completion; false when it never does.

#include "platform/scene/EventDispatcher.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/fonts/BitmapFonts.h"

namespace test_support {

inline bool loadAtlasOnce(platform::testing::TestHost& host) {
  static bool loaded = false;
  if (loaded) return true;
  using sudoku::configuration::AssetsLoader;
  // Nobody looks at the progress; the dispatcher outlives every host.
  static platform::scene::EventDispatcher progress;
  AssetsLoader::create(&progress);
  AssetsLoader::init(platform::io::AppDirectory(SUDOKU_ASSET_DIR));
  bool complete = false;
  AssetsLoader::loadAssets({"Sudoku_Game.atf", "Sudoku_Game.xml"}, [&complete] { complete = true; });
  for (int turn = 0; turn < 100 && !complete; ++turn) host.pump();
  if (!complete) return false;
  sudoku::configuration::fonts::BitmapFonts::loadBitmapFonts();
  loaded = true;
  return true;
}

}  // namespace test_support
