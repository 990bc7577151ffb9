#pragma once
// The game's own advertising notices on the bus.

#include <array>
#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::events {

class CustomAdEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* REOPEN_BANNER_AD = "reopen_banner_ad";
  static constexpr const char* SHOW_INTERSTICIAL = "show_intersticial";
  // Every constant above: a new one goes here too, or handlers cannot name it.
  static constexpr auto CONSTANTS = std::to_array<platform::context::EventConstant>(
      {{"REOPEN_BANNER_AD", REOPEN_BANNER_AD}, {"SHOW_INTERSTICIAL", SHOW_INTERSTICIAL}});
  explicit CustomAdEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}
};

}  // namespace sudoku::events
