#pragma once
// The type text of a typed subscription, checked when the program is compiled against the
// constants of its event class: subscribing an E handler to a type text that E does not declare
// is a compile error, not a handler that never runs or casts to the wrong class.

#include <concepts>
#include <cstddef>
#include <string_view>

#include "platform/context/BusEvent.h"

namespace platform::context {

// A bus event class with its table of type constants.
template <class E>
concept TypedEvent = std::derived_from<E, BusEvent> && requires(std::size_t i) {
  { E::CONSTANTS[i] } -> std::convertible_to<const EventConstant&>;
  { E::CONSTANTS.size() } -> std::convertible_to<std::size_t>;
};

namespace detail {
// Not constexpr on purpose: reaching it while a type text is checked stops the compilation, and
// the compiler's message names it.
inline void typeTextIsNotAConstantOfThisEventClass() {}
}  // namespace detail

template <TypedEvent E>
class EventType {
 public:
  // Implicit, so that `GameEvent::NEW_GAME` is written where an EventType<GameEvent> is expected.
  consteval EventType(const char* type) : _type(type) {
    if (!declares(type)) detail::typeTextIsNotAConstantOfThisEventClass();
  }
  static constexpr bool declares(std::string_view type) {
    for (const EventConstant& constant : E::CONSTANTS) {
      if (type == constant.type) return true;
    }
    return false;
  }
  constexpr const char* text() const { return _type; }

 private:
  const char* _type;
};

}  // namespace platform::context
