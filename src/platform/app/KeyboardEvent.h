#pragma once

#include "platform/scene/Event.h"

namespace platform::app {

// Key codes of the device keys, as the game expects them.
inline constexpr int KEY_BACK = 16777238;
inline constexpr int KEY_MENU = 16777234;

// A key press. Listeners that handle it call preventDefault(), so the system's own action
// (for the back key: leaving the application) does not happen.
class KeyboardEvent : public scene::Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  KeyboardEvent(int keyCode, int sdlKey, bool ctrl, bool shift)
      : Event(KEY_DOWN), _keyCode(keyCode), _sdlKey(sdlKey), _ctrl(ctrl), _shift(shift) {}

  // KEY_BACK, KEY_MENU, or the SDL key code for every other key.
  int keyCode() const { return _keyCode; }
  int sdlKey() const { return _sdlKey; }
  bool ctrl() const { return _ctrl; }
  bool shift() const { return _shift; }
  void preventDefault() { _defaultPrevented = true; }
  bool isDefaultPrevented() const { return _defaultPrevented; }

 private:
  int _keyCode, _sdlKey;
  bool _ctrl, _shift;
  bool _defaultPrevented = false;
};

}  // namespace platform::app
