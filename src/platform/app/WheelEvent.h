#pragma once

#include "platform/scene/Event.h"

namespace platform::app {

// A turn of the mouse wheel, raised on the Application with the pointer's stage position. On
// the desktop a turn with Ctrl held stands for a pinch around the pointer.
class WheelEvent : public scene::Event {
 public:
  static constexpr const char* WHEEL = "mouseWheel";
  WheelEvent(double stageX, double stageY, double deltaY, bool ctrl)
      : Event(WHEEL), _stageX(stageX), _stageY(stageY), _deltaY(deltaY), _ctrl(ctrl) {}

  double stageX() const { return _stageX; }
  double stageY() const { return _stageY; }
  // Notches turned, positive away from the user.
  double deltaY() const { return _deltaY; }
  bool ctrl() const { return _ctrl; }

 private:
  double _stageX, _stageY, _deltaY;
  bool _ctrl;
};

}  // namespace platform::app
