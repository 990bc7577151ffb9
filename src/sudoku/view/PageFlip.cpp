#include "sudoku/view/PageFlip.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Stage.h"

namespace sudoku::view {

namespace {
// The edge of the visible part of the view lies this far across the page picture.
constexpr double kEdgeAcrossPage = 0.75;

double inverseScale(double scale) { return scale != 0 ? 1 / scale : 1; }
}  // namespace

std::shared_ptr<PageFlip> PageFlip::start(std::shared_ptr<BaseView> view, std::function<void()> complete,
                                          platform::anim::Juggler& juggler) {
  std::shared_ptr<PageFlip> flip(new PageFlip(std::move(view), std::move(complete), juggler));
  if (auto* parent = flip->_view->parent()) {
    parent->addChild(flip->_view);
    parent->addChild(flip);
  } else {
    platform::log::warn("PageFlip", "the turned screen has no parent; the page is not shown");
  }
  return flip;
}

PageFlip::PageFlip(std::shared_ptr<BaseView> view, std::function<void()> complete, platform::anim::Juggler& juggler)
    : _view(std::move(view)),
      _juggler(juggler),
      _complete(std::move(complete)),
      _width(stageWidth()),
      _height(stageHeight()),
      _fx(inverseScale(_view->scaleX())),
      _fy(inverseScale(_view->scaleY())) {
  removeWithAnimation = false;

  _page = std::make_shared<platform::scene::Image>(gameTexture(PAGE_PICTURE));
  _page->setWidth(_width);
  _page->setHeight(_height);
  _page->setPosition(_width, 0);
  addChild(_page);
  _view->setClipRect(platform::Rect{0, 0, _width * _fx, _height * _fy});

  startTween(FLIP_DURATION);
}

void PageFlip::startTween(double seconds) {
  // The page is the tween's target, so the tween ends with the page should the transition go.
  _tween = std::make_shared<platform::anim::Tween>(_page, seconds, "linear");
  _tween->animate("x", -_width).onUpdate([this] { step(); }).onComplete([this] { finish(); });
  _juggler.add(_tween);
}

void PageFlip::relayout() {
  if (_completed || _disposed || !_tween) return;
  const double done = _width > 0 ? std::clamp((_width - _page->x()) / (2 * _width), 0.0, 1.0) : 0;
  stopTween();
  _width = stageWidth();
  _height = stageHeight();
  _fx = inverseScale(_view->scaleX());
  _fy = inverseScale(_view->scaleY());
  _page->setWidth(_width);
  _page->setHeight(_height);
  _page->setPosition(_width - 2 * _width * done, 0);
  step();
  startTween(FLIP_DURATION * (1 - done));
}

PageFlip::~PageFlip() { stopTween(); }

void PageFlip::step() {
  const double visible = std::max(0.0, _page->x() + _width - _width * (1 - kEdgeAcrossPage));
  _view->setClipRect(platform::Rect{0, 0, _fx * visible, _fy * _height});
}

void PageFlip::completeTransaction() {
  if (_completed) return;
  _completed = true;
  stopTween();
  _view->setClipRect(std::nullopt);
  // Moved out first: the end action may start the next transition, which disposes this one.
  auto complete = std::move(_complete);
  _complete = nullptr;
  if (complete) complete();
}

void PageFlip::finish() {
  // Whoever holds the transition may let go of it in the end action.
  auto self = shared_from_this();
  completeTransaction();
  removeFromParent();
  dispose();
}

void PageFlip::stopTween() {
  if (!_tween) return;
  _juggler.remove(_tween.get());
  _tween.reset();
}

void PageFlip::dispose() {
  if (_disposed) return;
  _disposed = true;
  stopTween();
  _view->setClipRect(std::nullopt);
  BaseView::dispose();
}

}  // namespace sudoku::view
