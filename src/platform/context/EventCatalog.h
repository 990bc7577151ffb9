#pragma once
// Event classes and their type constants, in packages searched in order, so that a handler can
// name its event as "Class.CONSTANT" (any leading package segments are ignored).

#include <map>
#include <string>
#include <vector>

#include "platform/context/BusEvent.h"

namespace platform::context {

struct EventClass {
  std::string name;
  std::map<std::string, std::string> constants;  // constant name -> type text
};

// The entry of an event class that lists its type constants in a `CONSTANTS` table.
template <class E>
EventClass eventClass(std::string name) {
  EventClass entry{std::move(name), {}};
  for (const EventConstant& constant : E::CONSTANTS) entry.constants.emplace(constant.name, constant.type);
  return entry;
}

class EventCatalog {
 public:
  void addPackage(std::vector<EventClass> classes) { _packages.push_back(std::move(classes)); }
  // "a.b.SoundEvent.PLAY_EFFECT" -> "play_effect"; a name without a dot is the type itself.
  // Throws ConfigurationError for an unknown class or constant.
  std::string resolve(const std::string& declaredName) const;

 private:
  std::vector<std::vector<EventClass>> _packages;
};

}  // namespace platform::context
