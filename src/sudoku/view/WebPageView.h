#pragma once
// A pop-up that shows a web page: a header with the back button over the area where the page
// is shown. The background takes every touch, so nothing below the pop-up reacts.

#include "platform/core/Geometry.h"
#include "platform/scene/Image.h"
#include "platform/ui/Button.h"
#include "sudoku/view/BaseView.h"

namespace sudoku::view {

class WebPageView : public BaseView {
 public:
  static constexpr double HEADER_HEIGHT = 80;

  WebPageView();

  // The header's rectangle in stage pixels, as the last layout left it.
  platform::Rect getHeaderBounds() const;

  const platform::ui::ButtonPtr& backButton() const { return _backButton; }
  const platform::scene::Scale9ImagePtr& headerImage() const { return _headerImage; }

 private:
  platform::scene::Scale9ImagePtr _headerImage;
  platform::ui::ButtonPtr _backButton;
};

}  // namespace sudoku::view
