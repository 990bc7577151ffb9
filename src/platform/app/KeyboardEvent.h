#pragma once

#include "platform/app/Key.h"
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
  explicit KeyboardEvent(Key key, KeyModifiers modifiers = {}) : Event(KEY_DOWN), _key(key), _modifiers(modifiers) {}

  Key key() const { return _key; }
  // KEY_BACK or KEY_MENU for the device keys, 0 for every other key.
  int keyCode() const { return _key == Key::Back ? KEY_BACK : _key == Key::Menu ? KEY_MENU : 0; }
  bool ctrl() const { return _modifiers.ctrl; }
  bool shift() const { return _modifiers.shift; }
  bool repeat() const { return _modifiers.repeat; }
  void preventDefault() { _defaultPrevented = true; }
  bool isDefaultPrevented() const { return _defaultPrevented; }

 private:
  Key _key;
  KeyModifiers _modifiers;
  bool _defaultPrevented = false;
};

}  // namespace platform::app
