#pragma once
// The common part of the mediators of the web-page pop-ups (rules, feedback): the page's area
// under the header, and closing the pop-up, without a page turn, by its back button or the
// back key.

#include "platform/core/Geometry.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/mediator/BaseMediator.h"
#include "sudoku/view/WebPageView.h"

namespace sudoku::mediator {

class WebPageMediator : public BaseMediator {
 public:
  WebPageMediator();

  // Where the page goes, in stage pixels: from the header's bottom down to the banner, the
  // stage's full width.
  platform::Rect webArea() const;
  // The area as it was when the page was last placed.
  const platform::Rect& placedArea() const { return _placedArea; }
  bool pageShown() const { return _pageShown; }

 protected:
  // Ties the screen's back button and go-back event to closing, and lays it out.
  void attach(view::WebPageView& screen);
  void show();
  void back();
  // The native web view's place: shown over the scene in `area`, hidden with the pop-up.
  void showPage(const platform::Rect& area);
  void hidePage();

 private:
  view::WebPageView* _page = nullptr;
  // Read once: the banner keeps its size for the run.
  double _bannerHeight = 0;
  platform::Rect _placedArea;
  bool _pageShown = false;
  events::ScreenNavigationEvent _closeEvent{events::ScreenNavigationEvent::REMOVE_POPUP_SCREENS};
};

}  // namespace sudoku::mediator
