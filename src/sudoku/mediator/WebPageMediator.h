#pragma once
// The common part of the mediators of the web-page pop-ups (rules, feedback): the page's area
// under the header, and closing the pop-up, without a page turn, by its back button or the
// back key.

#include "platform/core/Geometry.h"
#include "platform/native/WebView.h"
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
  // The page is on the stage exactly while the pop-up is open.
  bool pageShown() const { return _webView && _webView->visible(); }
  // The web view kept for the run, made when the screen was; null before that.
  const platform::native::WebViewPtr& webView() const { return _webView; }

 protected:
  // Ties the screen's back button and go-back event to closing, lays it out, and makes the page
  // in the background, hidden, so it has loaded by the first opening.
  void attach(view::WebPageView& screen);
  void show();
  void back();
  // A new web view at `area` with this pop-up's page loading, visible.
  virtual platform::native::WebViewPtr makePage(const platform::Rect& area) = 0;

 private:
  // The screen was laid out for a new stage size: an open page takes its new area.
  void onScreenResized();

  view::WebPageView* _page = nullptr;
  platform::Rect _placedArea;
  platform::native::WebViewPtr _webView;
  events::ScreenNavigationEvent _closeEvent{events::ScreenNavigationEvent::REMOVE_POPUP_SCREENS};
};

}  // namespace sudoku::mediator
