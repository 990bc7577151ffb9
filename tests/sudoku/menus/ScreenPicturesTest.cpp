/*
 * Starts the program once per language, draws the lobby and the level screen, and saves each frame
 * as a PNG in the test output folder. No reference pictures are compared: a text or logo counts as
 * drawn when its bounds hold enough dark pixels.
 */
#include <gtest/gtest.h>

#include "MenusTestSupport.h"

using namespace menus_test;

namespace {

// Pixels of dark ink (the texts and the logo are drawn in it) inside `area` of the frame.
int inkPixels(const platform::Image& frame, const platform::Rect& area) {
  int count = 0;
  // The area is cut to the frame, so bounds that reach over an edge read no pixels outside it.
  for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(frame.height, static_cast<int>(area.bottom()));
       ++y) {
    for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(frame.width, static_cast<int>(area.right()));
         ++x) {
      const auto* p = frame.at(x, y);
      // The channels must average below 110: 100, 110, 119 sums to 329 and counts, 110 three times
      // gives 330 and does not.
      if (p[0] + p[1] + p[2] < 3 * 110) ++count;
    }
  }
  return count;
}

class ScreenPictures : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(ScreenPictures, LobbyAndLevelScreenAreDrawnWithTheirTexts) {
  const std::string language = GetParam();
  Started s(language);
  ASSERT_TRUE(s.ready());
  const fs::path out = fs::path(SUDOKU_TEST_OUTPUT_DIR) / "menus";
  fs::create_directories(out);

  auto& lobby = s.lobbyView();
  s.show(lobby, ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS);
  ASSERT_TRUE(s.host.saveFrame((out / ("lobby-" + language + ".png")).string()));
  platform::Image frame = s.host.frame();
  EXPECT_GT(inkPixels(frame, lobby.logo()->getBounds(nullptr)), 500) << "the logo";
  EXPECT_GT(inkPixels(frame, lobby.title()->getBounds(nullptr)), 200) << "the title";
  EXPECT_GT(inkPixels(frame, lobby.shareText()->getBounds(nullptr)), 100) << "the share text";

  // Advanced chosen, so the mode label shows the second mode's name.
  s.status().currentGameMode = 4;
  GameEvent update(GameEvent::UPDATE_GAME_MODE);
  s.bus().dispatchEvent(update);
  auto& level = s.levelView();
  s.show(level, ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS);
  ASSERT_TRUE(s.host.saveFrame((out / ("level-" + language + ".png")).string()));
  frame = s.host.frame();
  EXPECT_GT(inkPixels(frame, level.modeLabel()->getBounds(nullptr)), 100) << "the mode label";
  for (int n = 1; n <= sudoku::view::LevelView::LEVEL_COUNT; ++n) {
    // Only the label's bounds are measured, so dark parts of the button beside it do not count.
    EXPECT_GT(inkPixels(frame, level.levelBtn(n)->childAt(1)->getBounds(nullptr)), 100) << "level " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenPictures, ::testing::Values("en", "ar", "ja"));
