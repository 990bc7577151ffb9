#pragma once
// Event classes and their type constants, in packages searched in order, so that a handler can
// name its event as "Class.CONSTANT" (any leading package segments are ignored).

#include <map>
#include <string>
#include <vector>

namespace platform::context {

struct EventClass {
  std::string name;
  std::map<std::string, std::string> constants;  // constant name -> type text
};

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
