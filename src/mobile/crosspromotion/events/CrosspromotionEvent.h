#pragma once
// Notices of the cross-promotion popup.

#include <string>

#include "platform/context/BusEvent.h"

namespace mobile::crosspromotion::events {

class CrosspromotionEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* SHOWED = "promo_showed";
  static constexpr const char* CLOSED = "promo_closed";
  static constexpr const char* CLICKED = "promo_clicked";
  explicit CrosspromotionEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}
};

}  // namespace mobile::crosspromotion::events
