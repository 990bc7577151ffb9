#pragma once
// The player's say in the look: the look in force and the player's choice of one, which
// overrides the desktop's preference and is remembered. Changes of the look in force, whoever
// made them, are announced through platform::LookState's listeners.

#include "platform/core/Look.h"

namespace platform::app {

class LookSetting {
 public:
  virtual ~LookSetting() = default;
  virtual Look look() const = 0;
  // Puts `look` in force and remembers it as the player's choice.
  virtual void choose(Look look) = 0;
};

}  // namespace platform::app
