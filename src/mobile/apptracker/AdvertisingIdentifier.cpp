/*
 * Opens a short-lived extension context, asks it once for the identifier, and returns none for
 * anything but a non-empty text.
 */
#include "mobile/apptracker/AdvertisingIdentifier.h"

#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::apptracker {

std::optional<std::string> AdvertisingIdentifier::read() {
  auto context = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
  if (!context) return std::nullopt;
  const nlohmann::json identifier = context->call("getAdvertisingIdentifier");
  // Disposed before the answer is examined, so both returns below leave no context open.
  context->dispose();
  if (!identifier.is_string() || identifier.get<std::string>().empty()) return std::nullopt;
  return identifier.get<std::string>();
}

}  // namespace mobile::apptracker
