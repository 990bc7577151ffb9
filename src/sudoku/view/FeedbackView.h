#pragma once
// The feedback pop-up: the maker's feedback form under a header.

#include "sudoku/view/WebPageView.h"

namespace sudoku::view {

// Its own class, so that its mediator hears of exactly this screen.
class FeedbackView : public WebPageView {};

}  // namespace sudoku::view
