#include "sudoku/mediator/WebPageMediator.h"

#include "mobile/util/BannerUtils.h"
#include "platform/scene/Stage.h"

namespace sudoku::mediator {

namespace scene = platform::scene;
using events::ScreenNavigationEvent;

WebPageMediator::WebPageMediator() : _bannerHeight(mobile::util::BannerUtils::getCurrentBannerSize().height) {
  _closeEvent.withAnimation = false;
}

void WebPageMediator::attach(view::WebPageView& screen) {
  _page = &screen;
  _closeEvent.view = &screen;
  eventMap.add(*screen.backButton(), scene::events::TRIGGERED, "back", [this](scene::Event&) { back(); });
  eventMap.add(screen, ScreenNavigationEvent::GO_BACK_SCREEN, "back", [this](scene::Event&) { back(); });
  screen.resizeMe();
  _placedArea = webArea();
}

platform::Rect WebPageMediator::webArea() const {
  const platform::Rect header = _page ? _page->getHeaderBounds() : platform::Rect{};
  const double top = header.y + header.height;
  auto* stage = scene::Stage::current();
  const double width = stage ? stage->stageWidth() : 0;
  const double height = stage ? stage->stageHeight() : 0;
  return {0, top, width, height - top - _bannerHeight};
}

void WebPageMediator::show() {
  if (!_page) return;
  showPage(webArea());
}

void WebPageMediator::back() {
  hidePage();
  dispatcher->dispatchEvent(_closeEvent);
}

void WebPageMediator::showPage(const platform::Rect& area) {
  _placedArea = area;
  _pageShown = true;
}

void WebPageMediator::hidePage() { _pageShown = false; }

}  // namespace sudoku::mediator
