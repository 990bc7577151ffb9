#pragma once
// Notices of the cross-promotion popup.

#include <array>
#include <string>

#include "platform/context/BusEvent.h"

namespace mobile::crosspromotion::events {

class CrosspromotionEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* SHOWED = "promo_showed";
  static constexpr const char* CLOSED = "promo_closed";
  static constexpr const char* CLICKED = "promo_clicked";
  // Every constant above: a new one goes here too, or handlers cannot name it.
  static constexpr auto CONSTANTS =
      std::to_array<platform::context::EventConstant>({{"SHOWED", SHOWED}, {"CLOSED", CLOSED}, {"CLICKED", CLICKED}});
  explicit CrosspromotionEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}
};

}  // namespace mobile::crosspromotion::events
