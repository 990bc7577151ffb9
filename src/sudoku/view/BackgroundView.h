#pragma once

#include "sudoku/view/BaseView.h"

namespace sudoku::view {

// A screen that is only the notebook background: the backdrop of the whole run and the
// loading screen.
class BackgroundView : public BaseView {
 public:
  BackgroundView();
};

}  // namespace sudoku::view
