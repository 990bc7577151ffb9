#pragma once
// A clipped viewport over a content container that a finger drags. A touch moves less than
// DRAG_THRESHOLD before it counts as a scroll, so taps on controls inside still work; once it
// scrolls, the touch is claimed and the control under it lets go. Dragging past an end
// stretches with resistance and eases back on release. The position is clamped to
// [0, max], where max is how far the content reaches past the viewport.

#include <memory>
#include <optional>

#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Touch.h"

namespace platform::ui {

namespace events {
// Raised on the container whenever the scroll position changes.
inline constexpr const char* SCROLL = "scroll";
}  // namespace events

class ScrollContainer : public scene::Sprite {
 public:
  static constexpr double DRAG_THRESHOLD = 8;
  static constexpr double EASE_BACK_SECONDS = 0.25;
  // Share of the finger's movement the content follows beyond an end.
  static constexpr double OVERSCROLL_RESISTANCE = 0.5;

  // The juggler runs the ease back and timed scrolls and must outlive the container.
  ScrollContainer(anim::Juggler& juggler, double width, double height);
  ~ScrollContainer() override;

  // Children go here; its bounds (from its origin) are what scrolls.
  const std::shared_ptr<scene::Sprite>& content() const { return _content; }

  double viewWidth() const { return _viewWidth; }
  double viewHeight() const { return _viewHeight; }
  void setViewSize(double width, double height);

  bool verticalScrollEnabled() const { return _vertical; }
  bool horizontalScrollEnabled() const { return _horizontal; }
  void setVerticalScrollEnabled(bool on) { _vertical = on; }
  void setHorizontalScrollEnabled(bool on) { _horizontal = on; }

  double verticalScrollPosition() const { return _scrollY; }
  double horizontalScrollPosition() const { return _scrollX; }
  double maxVerticalScrollPosition() const;
  double maxHorizontalScrollPosition() const;

  // Clamped; with a duration the content eases there on the juggler.
  void scrollTo(double vertical, double seconds = 0);
  void scrollToPosition(double horizontal, double vertical, double seconds = 0);
  // The mouse wheel's entry point: moves by `dy` at once, clamped.
  void scrollBy(double dy);

  // True while a finger drags the content.
  bool isDragging() const { return _dragging; }

  // Empty parts of the viewport take touches too, so the content can be dragged by them.
  scene::DisplayObject* hitTest(Point local) override;

 private:
  void handleTouch(const scene::TouchEvent& event);
  void follow(const scene::Touch& touch);
  void endDrag();
  void setScroll(double x, double y);
  void stopAnimation();
  void animateTo(double x, double y, double seconds);
  double resisted(double wanted, double max) const;

  anim::Juggler& _juggler;
  std::shared_ptr<scene::Sprite> _content;
  double _viewWidth, _viewHeight;
  bool _vertical = true;
  bool _horizontal = false;
  double _scrollX = 0, _scrollY = 0;

  std::optional<int> _touchId;
  bool _dragging = false;
  Point _startPoint;                // where the drag is measured from, in this object's space
  double _startX = 0, _startY = 0;  // the scroll position at that point
  std::shared_ptr<anim::Tween> _animation;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

}  // namespace platform::ui
