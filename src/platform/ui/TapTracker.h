#pragma once
// Follows the one touch that began on a control: pressed while the finger is over it, a tap
// when it lifts there. Sliding off releases the press, sliding back presses again; a touch
// claimed by a scroll is forgotten. Controls own one and react through its callbacks.

#include <functional>
#include <optional>

#include "platform/core/Geometry.h"
#include "platform/scene/DisplayObject.h"
#include "platform/scene/Touch.h"

namespace platform::ui {

class TapTracker {
 public:
  // Listens on `owner`, which must outlive the tracker (a control holds its tracker).
  explicit TapTracker(scene::DisplayObject& owner);
  TapTracker(const TapTracker&) = delete;
  TapTracker& operator=(const TapTracker&) = delete;

  // The area, in the owner's space, where the finger counts as over the control; by default
  // the owner's bounds at the moment of the test.
  void setArea(std::function<Rect()> area) { _area = std::move(area); }
  // Decides whether a beginning touch is the control's at all (a row leaves touches on its
  // accessory to the accessory).
  void setAccepts(std::function<bool(const scene::Touch&)> accepts) { _accepts = std::move(accepts); }
  void onPressedChange(std::function<void(bool pressed)> f) { _onPressedChange = std::move(f); }
  void onTap(std::function<void()> f) { _onTap = std::move(f); }

  // A disabled tracker ignores touches; disabling lets go of a touch in progress.
  void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  bool isPressed() const { return _pressed; }
  bool isTracking() const { return _touchId.has_value(); }
  // Forgets the touch in progress without a tap.
  void release();

 private:
  void handleTouch(const scene::TouchEvent& event);
  void handleClaim(int touchId);
  bool isOver(const scene::Touch& touch) const;
  void setPressed(bool pressed);

  scene::DisplayObject& _owner;
  std::function<Rect()> _area;
  std::function<bool(const scene::Touch&)> _accepts;
  std::function<void(bool)> _onPressedChange;
  std::function<void()> _onTap;
  std::optional<int> _touchId;
  bool _pressed = false;
  bool _enabled = true;
};

}  // namespace platform::ui
