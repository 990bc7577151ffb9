#pragma once
// The game clock's "mm:ss" form, shared by the game, pause and end-of-game headers.

#include <string>

namespace sudoku::utils {

inline std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Whole seconds as minutes and seconds, each at least two digits; a negative time shows as 00:00.
inline std::string clockText(int seconds) {
  if (seconds < 0) seconds = 0;
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace sudoku::utils
