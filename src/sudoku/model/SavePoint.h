#pragma once
// The best result of one level of one mode.

#include <limits>

namespace sudoku::model {

class SavePoint {
 public:
  // Stands for "no finished game yet" in bestTime and bestHint.
  static constexpr int NONE = std::numeric_limits<int>::max();

  SavePoint() = default;
  SavePoint(int time, int point, int hints) : bestTime(time), bestPoint(point), bestHint(hints) {}

  int bestTime = NONE;  // seconds
  int bestPoint = 0;    // the game keeps no score
  int bestHint = NONE;  // hints left when the best time was made

  friend bool operator==(const SavePoint&, const SavePoint&) = default;
};

}  // namespace sudoku::model
