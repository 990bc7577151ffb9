/*
 * Shows one background picture, fitted to the stage at construction.
 */
#include "sudoku/view/BackgroundView.h"

namespace sudoku::view {

BackgroundView::BackgroundView() {
  setBackground(backgroundImage("Ingame_BG"));
  resizeMe();
}

}  // namespace sudoku::view
