#pragma once

namespace sudoku::configuration::fonts {

// Registers the two bitmap fonts of the board numbers, "BoardNumbers" and "UserNumbers", from
// their pictures in the loaded atlas and their descriptors. A missing font is logged; texts in
// it then show nothing rather than failing.
class BitmapFonts {
 public:
  static void loadBitmapFonts();
};

}  // namespace sudoku::configuration::fonts
