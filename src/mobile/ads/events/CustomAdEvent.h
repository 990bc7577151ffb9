#pragma once
// The game's own advertising notices on the bus.

#include <any>
#include <array>
#include <optional>
#include <string>

#include "platform/context/BusEvent.h"

namespace mobile::ads::events {

class CustomAdEvent : public platform::context::BusEvent {
 public:
  // The banner is to be shown again (the lobby answers it).
  static constexpr const char* REOPEN_BANNER_AD = "reopen_banner_ad";
  static constexpr const char* SHOW_INTERSTICIAL = "show_intersticial";
  // Every constant above: a new one goes here too, or handlers cannot name it.
  static constexpr auto CONSTANTS = std::to_array<platform::context::EventConstant>(
      {{"REOPEN_BANNER_AD", REOPEN_BANNER_AD}, {"SHOW_INTERSTICIAL", SHOW_INTERSTICIAL}});

  explicit CustomAdEvent(std::string type, bool bubbles = false, std::optional<std::any> payload = std::nullopt)
      : BusEvent(std::move(type), bubbles), data(std::move(payload)) {}

  std::optional<platform::context::FieldValue> field(std::string_view name) const override {
    if (name == "data" && data) return *data;
    return std::nullopt;
  }

  // Whatever the sender attaches; none by default.
  std::optional<std::any> data;
};

}  // namespace mobile::ads::events
