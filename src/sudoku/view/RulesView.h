#pragma once
// The rules pop-up: the local rules page of the current language under a header.

#include "sudoku/view/WebPageView.h"

namespace sudoku::view {

// Its own class, so that its mediator hears of exactly this screen.
class RulesView : public WebPageView {};

}  // namespace sudoku::view
