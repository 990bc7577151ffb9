#include "sudoku/mediator/WebPageMediator.h"

#include "mobile/util/BannerUtils.h"
#include "platform/scene/Stage.h"
#include "sudoku/utils/WebViewHelper.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using events::ScreenNavigationEvent;

WebPageMediator::WebPageMediator() { _closeEvent.withAnimation = false; }

void WebPageMediator::attach(view::WebPageView& screen) {
  _page = &screen;
  _closeEvent.view = &screen;
  eventMap.add(*screen.backButton(), scene::events::TRIGGERED, "back", [this](scene::Event&) { back(); });
  eventMap.add(screen, ScreenNavigationEvent::GO_BACK_SCREEN, "back", [this](scene::Event&) { back(); });
  eventMap.add(screen, scene::events::RESIZE, "onResize", [this](scene::Event&) { onScreenResized(); });
  screen.resizeMe();
  _placedArea = webArea();
  // Kept, not dropped: the page this makes is the one the first opening shows. A second one
  // would leave this one alive and loading for the whole run.
  _webView = makePage(_placedArea);
  utils::WebViewHelper::hide(_webView);
}

platform::Rect WebPageMediator::webArea() const {
  const platform::Rect header = _page ? _page->getHeaderBounds() : platform::Rect{};
  const double top = header.y + header.height;
  auto* stage = scene::Stage::current();
  const double width = stage ? stage->stageWidth() : 0;
  const double height = stage ? stage->stageHeight() : 0;
  // The banner's size is chosen for the stage's width, which may have changed.
  const double bannerHeight = mobile::util::BannerUtils::getCurrentBannerSize().height;
  return {0, top, width, height - top - bannerHeight};
}

void WebPageMediator::onScreenResized() {
  // A hidden page is placed when it next opens.
  if (!pageShown()) return;
  _placedArea = webArea();
  _webView->setViewport(_placedArea);
}

void WebPageMediator::show() {
  if (!_page) return;
  // The stage may have changed size since the page was placed.
  _placedArea = webArea();
  // None yet only when the one of the creation step could not be made.
  if (!_webView) _webView = makePage(_placedArea);
  if (!_webView) return;
  _webView->setViewport(_placedArea);
  utils::WebViewHelper::show(_webView);
}

void WebPageMediator::back() {
  utils::WebViewHelper::hide(_webView);
  dispatcher->dispatchEvent(_closeEvent);
}

}  // namespace sudoku::mediator
