#pragma once
// Events of the application bus: a type text plus named fields, so that handlers declared with
// a list of field names can receive the fields as arguments.

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/scene/Event.h"

namespace platform::context {

// A field's value as the event holds it (an int, a bool, a pointer to a screen or a cell …);
// the handler knows the types of the fields it asks for.
using FieldValue = std::any;

class BusEvent : public scene::Event {
 public:
  using scene::Event::Event;
  // The field of that name, or nullopt when the event has none.
  virtual std::optional<FieldValue> field(std::string_view name) const {
    (void)name;
    return std::nullopt;
  }
};

// A mistake in the program's own wiring: an unknown event class or constant, a missing
// component, a field an event lacks. It stops the start (or the delivery) loudly.
class ConfigurationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace platform::context
