#pragma once
// The game modes, named by the side of one block.

namespace sudoku::utils {

class SudokuGameMode {
 public:
  static constexpr int p3x3 = 3;  // "Classic": 9 x 9 grid of 3 x 3 blocks
  static constexpr int p4x4 = 4;  // "Advanced": 16 x 16 grid of 4 x 4 blocks
  static constexpr int NONE = 0;  // no mode chosen while the lobby shows

  // The highest number of a mode, which is also the side of its grid.
  static constexpr int getMaxNumber(int gameMode) { return gameMode * gameMode; }
};

}  // namespace sudoku::utils
