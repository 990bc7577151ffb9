#pragma once
// Events of the application bus: a type text plus fields of their own. Handlers subscribed by
// class read the fields directly; handlers declared with a list of field names receive them as
// arguments, which is what `field` is for.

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

// One type constant of an event class: its name, as "Class.CONSTANT" declarations spell it, and
// the type text it stands for. An event class lists all of its constants in a `CONSTANTS` table,
// from which both the catalog of names and the typed subscriptions are checked.
struct EventConstant {
  const char* name;
  const char* type;
};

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
