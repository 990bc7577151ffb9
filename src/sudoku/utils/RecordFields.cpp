/*
 * Maps a mode and level to the matching flat members of a record and returns them as references,
 * so assigning through the result changes the record itself, which must outlive it.
 */
#include "sudoku/utils/RecordFields.h"

#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::utils {

// Mode 4 with level 2 gives bestTime4_1, bestPoint4_1 and bestHint4_1: the last digit is one less
// than the level.
BestFields bestFieldsOf(PlayerInfoStoredData& r, int mode, int level) {
  if (mode == SudokuGameMode::p3x3) {
    switch (level) {
      case 1: return {r.bestTime0, r.bestPoint0, r.bestHint0};
      case 2: return {r.bestTime1, r.bestPoint1, r.bestHint1};
      case 3: return {r.bestTime2, r.bestPoint2, r.bestHint2};
      default: return {r.bestTime3, r.bestPoint3, r.bestHint3};
    }
  }
  switch (level) {
    case 1: return {r.bestTime4_0, r.bestPoint4_0, r.bestHint4_0};
    case 2: return {r.bestTime4_1, r.bestPoint4_1, r.bestHint4_1};
    case 3: return {r.bestTime4_2, r.bestPoint4_2, r.bestHint4_2};
    default: return {r.bestTime4_3, r.bestPoint4_3, r.bestHint4_3};
  }
}

// The initialisers go by position, in the order SavedGameFields declares; two swapped strings
// would still compile.
SavedGameFields savedGameFieldsOf(PlayerInfoStoredData& r, int mode) {
  if (mode == SudokuGameMode::p3x3) {
    return {r.numbers, r.spaces, r.usednumbers, r.gamemode, r.level, r.hint, r.gametime};
  }
  return {r.numbers4x4, r.spaces4x4, r.usednumbers4x4, r.gamemode4x4, r.level4x4, r.hint4x4, r.gametime4x4};
}

}  // namespace sudoku::utils
