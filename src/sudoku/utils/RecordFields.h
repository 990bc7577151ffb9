#pragma once
// Where the player record keeps the results and the unfinished game of each mode and level:
// the record has one flat field per value, these name them.

#include <string>

#include "sudoku/utils/PlayerInfoStoredData.h"

namespace sudoku::utils {

// The best result of one level of one mode.
struct BestFields {
  int& time;
  int& point;
  int& hint;
};

// The unfinished game of one mode.
struct SavedGameFields {
  std::string& numbers;
  std::string& spaces;
  std::string& usednumbers;
  int& gamemode;
  int& level;
  int& hint;
  int& gametime;
};

// `mode` is SudokuGameMode::p3x3 or p4x4 (anything else reads as p4x4), `level` 1 to 4 (anything
// else reads as 4).
BestFields bestFieldsOf(PlayerInfoStoredData& record, int mode, int level);
SavedGameFields savedGameFieldsOf(PlayerInfoStoredData& record, int mode);

}  // namespace sudoku::utils
