#pragma once
// The game's own advertising notices on the bus.

#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::events {

class CustomAdEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* REOPEN_BANNER_AD = "reopen_banner_ad";
  static constexpr const char* SHOW_INTERSTICIAL = "show_intersticial";
  explicit CustomAdEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}
};

}  // namespace sudoku::events
