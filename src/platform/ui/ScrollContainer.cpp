/*
 * Scrolls by placing the content at the negative of the scroll position. Drags, tweens and direct
 * jumps all end in setScroll, which moves the content and raises the scroll event. One touch is
 * followed at a time: handleTouch records where it began, follow turns it into a drag once it
 * passes the threshold, and endDrag brings an overstretched position back into range. A single
 * tween at most is kept, and a new touch or scroll stops it first.
 */
#include "platform/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TouchClaim.h"

namespace platform::ui {

using scene::TouchPhase;

ScrollContainer::ScrollContainer(anim::Juggler& juggler, double width, double height)
    : _juggler(juggler), _content(std::make_shared<scene::Sprite>()), _viewWidth(width), _viewHeight(height) {
  addChild(_content);
  setClipRect(Rect{0, 0, _viewWidth, _viewHeight});
  addEventListener(scene::events::TOUCH,
                   [this](scene::Event& e) { handleTouch(static_cast<const scene::TouchEvent&>(e)); });
  addEventListener(events::TOUCH_CLAIMED, [this](scene::Event& e) {
    const auto& claim = static_cast<const TouchClaimEvent&>(e);
    // An inner scroller took the touch: this one stays where it is.
    if (claim.claimer() != this && _touchId && *_touchId == claim.touchId()) endDrag();
  });
  // If the touch were kept after removal, handleTouch would go on waiting for its id and ignore
  // new ones.
  addEventListener(scene::events::REMOVED_FROM_STAGE, [this](scene::Event&) { endDrag(); });
}

ScrollContainer::~ScrollContainer() { stopAnimation(); }

void ScrollContainer::setViewSize(double width, double height) {
  _viewWidth = width;
  _viewHeight = height;
  setClipRect(Rect{0, 0, _viewWidth, _viewHeight});
  // A larger view lowers the maximum. With content 1000 high, growing the view from 400 to 700
  // takes the maximum from 600 to 300, so a position of 600 is pulled back to 300.
  setScroll(std::clamp(_scrollX, 0.0, maxHorizontalScrollPosition()),
            std::clamp(_scrollY, 0.0, maxVerticalScrollPosition()));
}

double ScrollContainer::maxVerticalScrollPosition() const {
  // Measured in the content's own space, so the current scroll offset does not affect it. Content
  // shorter than the view gives 0.
  return std::max(0.0, _content->getBounds(_content.get()).bottom() - _viewHeight);
}

double ScrollContainer::maxHorizontalScrollPosition() const {
  return std::max(0.0, _content->getBounds(_content.get()).right() - _viewWidth);
}

void ScrollContainer::scrollTo(double vertical, double seconds) { scrollToPosition(_scrollX, vertical, seconds); }

void ScrollContainer::scrollToPosition(double horizontal, double vertical, double seconds) {
  // A tween left running would overwrite the new position on its next step.
  stopAnimation();
  const double x = std::clamp(horizontal, 0.0, maxHorizontalScrollPosition());
  const double y = std::clamp(vertical, 0.0, maxVerticalScrollPosition());
  if (seconds > 0) {
    animateTo(x, y, seconds);
  } else {
    setScroll(x, y);
  }
}

void ScrollContainer::scrollBy(double dy) {
  if (_dragging) return;  // the finger has the content
  scrollTo(_scrollY + dy);
}

scene::DisplayObject* ScrollContainer::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  // Children are asked first, so controls inside get their touches before the viewport does.
  if (scene::DisplayObject* hit = Sprite::hitTest(local)) return hit;
  return Rect{0, 0, _viewWidth, _viewHeight}.contains(local) ? this : nullptr;
}

void ScrollContainer::handleTouch(const scene::TouchEvent& event) {
  if (!_touchId) {
    const scene::Touch* began = event.getTouch(this, TouchPhase::Began);
    if (!began) return;
    stopAnimation();  // a finger on moving content catches it
    _touchId = began->id;
    _startPoint = began->location(this);
    _startX = _scrollX;
    _startY = _scrollY;
    return;
  }
  for (const auto& touch : event.touches()) {
    // Other fingers are skipped until the followed touch has ended.
    if (touch.id != *_touchId || !touch.isTouching(this)) continue;
    if (touch.phase == TouchPhase::Moved) follow(touch);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) endDrag();
    return;
  }
}

void ScrollContainer::follow(const scene::Touch& touch) {
  const Point now = touch.location(this);
  const double dx = _horizontal ? _startPoint.x - now.x : 0;
  const double dy = _vertical ? _startPoint.y - now.y : 0;
  if (!_dragging) {
    if (std::abs(dx) < DRAG_THRESHOLD && std::abs(dy) < DRAG_THRESHOLD) return;
    _dragging = true;
    // Measured from here, so the content does not jump by the threshold.
    _startPoint = now;
    claimTouch(touch, this);
    return;
  }
  setScroll(resisted(_startX + dx, maxHorizontalScrollPosition()), resisted(_startY + dy, maxVerticalScrollPosition()));
}

// Halves only the part beyond an end. With a maximum of 300, a wanted 340 gives 320, and a wanted
// -40 gives -20.
double ScrollContainer::resisted(double wanted, double max) const {
  if (wanted < 0) return wanted * OVERSCROLL_RESISTANCE;
  if (wanted > max) return max + (wanted - max) * OVERSCROLL_RESISTANCE;
  return wanted;
}

void ScrollContainer::endDrag() {
  // Also after a touch that only caught the content easing back: it must not stay past an end.
  _touchId.reset();
  _dragging = false;
  const double x = std::clamp(_scrollX, 0.0, maxHorizontalScrollPosition());
  const double y = std::clamp(_scrollY, 0.0, maxVerticalScrollPosition());
  if (x != _scrollX || y != _scrollY) animateTo(x, y, EASE_BACK_SECONDS);
}

void ScrollContainer::setScroll(double x, double y) {
  if (x == _scrollX && y == _scrollY) return;
  _scrollX = x;
  _scrollY = y;
  _content->setPosition(-x, -y);
  dispatchEventWith(events::SCROLL);
}

void ScrollContainer::stopAnimation() {
  if (_animation) _juggler.remove(_animation.get());
  _animation.reset();
}

void ScrollContainer::animateTo(double x, double y, double seconds) {
  stopAnimation();
  // One tween of a 0..1 progress drives both axes, so they arrive together. The content is the
  // tween's target; the destructor takes the tween off the juggler before `this` goes.
  const double fromX = _scrollX, fromY = _scrollY;
  _animation = std::make_shared<anim::Tween>(_content, seconds, "easeOut");
  _animation->animate(
      [] { return 0.0; },
      [this, fromX, fromY, x, y](double t) { setScroll(fromX + (x - fromX) * t, fromY + (y - fromY) * t); }, 1.0);
  _juggler.add(_animation);
}

}  // namespace platform::ui
