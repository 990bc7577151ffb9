/*
 * Checks which save point a GameStatus takes as current and what its best values are with and
 * without one. The mode picks one of two lists and the level an entry in it. When the level fits
 * no entry, the getters fall back to the values of the running game and setBestTime leaves both
 * lists alone.
 */
#include <gtest/gtest.h>

#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/utils/SudokuGameMode.h"

using namespace sudoku::model;
using sudoku::utils::SudokuGameMode;

namespace {

// Each time and hint tells which list and index it came from: index 2 holds 102 and 2 in the 3x3
// list, 402 and 12 in the 4x4 list. A read from the wrong place therefore shows.
GameStatus statusWithPoints() {
  GameStatus status;
  for (int n = 0; n < 4; ++n) {
    status.savePoints3x3.emplace_back(100 + n, 0, n);
    status.savePoints4x4.emplace_back(400 + n, 0, 10 + n);
  }
  status.currentTime = 77;
  status.currentPoint = 5;
  status.currentHints = 6;
  return status;
}

struct PointCase {
  int mode;
  int level;
  int bestTime;  // -1: no save point, the current values show through
  int bestHint;
};

class CurrentSavePoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(CurrentSavePoint, FollowsModeAndLevel) {
  const auto [mode, level, bestTime, bestHint] = GetParam();
  GameStatus status = statusWithPoints();
  status.currentGameMode = mode;
  status.currentGameLevel = level;
  if (bestTime < 0) {
    EXPECT_EQ(status.getCurrentSavePoint(), nullptr);
    EXPECT_EQ(status.bestTime(), 77);
    EXPECT_EQ(status.bestPoint(), 5);
    EXPECT_EQ(status.bestHint(), 6);
  } else {
    ASSERT_NE(status.getCurrentSavePoint(), nullptr);
    EXPECT_EQ(status.bestTime(), bestTime);
    EXPECT_EQ(status.bestPoint(), 0);
    EXPECT_EQ(status.bestHint(), bestHint);
  }
}

// Levels count from 1, so mode 3 with level 4 reads index 3, which holds 103 and 3. Levels 0, 5
// and -1 lie outside the four entries.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentSavePoint,
                         ::testing::Values(PointCase{3, 1, 100, 0}, PointCase{3, 4, 103, 3}, PointCase{4, 2, 401, 11},
                                           PointCase{0, 3, 402, 12},  // the lobby reads 16 x 16
                                           PointCase{3, 0, -1, 0}, PointCase{4, 5, -1, 0}, PointCase{3, -1, -1, 0}));

TEST(GameStatus, SettingBestTimeWritesTheCurrentSavePointOnly) {
  GameStatus status = statusWithPoints();
  status.currentGameMode = SudokuGameMode::p4x4;
  status.currentGameLevel = 3;
  status.setBestTime(42);
  EXPECT_EQ(status.savePoints4x4[2].bestTime, 42);
  EXPECT_EQ(status.savePoints3x3[2].bestTime, 102);

  // Level 0 has no save point, so the write of 1 must vanish: both lists equal the copy and
  // bestTime still falls back to 77.
  status.currentGameLevel = 0;
  const GameStatus before = status;
  status.setBestTime(1);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(status.savePoints3x3[n], before.savePoints3x3[n]);
    EXPECT_EQ(status.savePoints4x4[n], before.savePoints4x4[n]);
  }
  EXPECT_EQ(status.bestTime(), 77);
}

TEST(GameStatus, StartsWithoutGameAndWithSoundOff) {
  const GameStatus status;
  EXPECT_EQ(status.currentGameMode, SudokuGameMode::NONE);
  EXPECT_EQ(status.board3x3.gametime(), -1);
  EXPECT_EQ(status.board4x4.gametime(), -1);
  EXPECT_FALSE(GameConfig{}.sound);
  EXPECT_EQ(SavePoint{}.bestTime, 2147483647);
  EXPECT_EQ(SavePoint{}.bestHint, 2147483647);
  static_assert(SudokuGameMode::getMaxNumber(SudokuGameMode::p3x3) == 9);
  static_assert(SudokuGameMode::getMaxNumber(SudokuGameMode::p4x4) == 16);
}

}  // namespace
