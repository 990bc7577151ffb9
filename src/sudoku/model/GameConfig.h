#pragma once
// The player's settings; sound is the only one.

namespace sudoku::model {

class GameConfig {
 public:
  // Off until the stored setting has been copied in at start-up.
  bool sound = false;
};

}  // namespace sudoku::model
