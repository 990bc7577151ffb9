/*
 * Splits a declared name at its last two dots and looks up the class, then the constant, through
 * the packages in the order they were added.
 */
#include "platform/context/EventCatalog.h"

#include "platform/context/BusEvent.h"

namespace platform::context {

std::string EventCatalog::resolve(const std::string& declaredName) const {
  const auto lastDot = declaredName.rfind('.');
  if (lastDot == std::string::npos) return declaredName;
  // With the dot at 0, lastDot - 1 would wrap around, hence the separate case. In
  // "a.b.SoundEvent.PLAY_EFFECT" the dots at 14 and 3 enclose "SoundEvent".
  const auto previousDot = lastDot == 0 ? std::string::npos : declaredName.rfind('.', lastDot - 1);
  const size_t classStart = previousDot == std::string::npos ? 0 : previousDot + 1;
  const std::string className = declaredName.substr(classStart, lastDot - classStart);
  const std::string constant = declaredName.substr(lastDot + 1);
  for (const auto& package : _packages) {
    for (const auto& eventClass : package) {
      if (eventClass.name != className) continue;
      auto it = eventClass.constants.find(constant);
      if (it == eventClass.constants.end()) {
        // The first class of that name decides; later packages are not tried for the constant.
        throw ConfigurationError("event class " + className + " has no constant " + constant);
      }
      return it->second;
    }
  }
  throw ConfigurationError("no event class named " + className + " (in '" + declaredName + "')");
}

}  // namespace platform::context
