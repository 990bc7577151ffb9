#pragma once
// The native extensions this build carries, by extension id. Stand-ins for the maker's native
// sides register here at start-up; the game asks for contexts by id and treats a missing one
// as "not supported".

#include <functional>
#include <memory>
#include <string>

#include "platform/native/ExtensionContext.h"
#include "platform/native/NativeExtension.h"

namespace platform::native {

class ExtensionRegistry {
 public:
  using Factory = std::function<std::unique_ptr<NativeExtension>(const std::string& contextType)>;

  // Registers (or replaces) the native side of `extensionId`.
  static void add(const std::string& extensionId, Factory factory);
  static void remove(const std::string& extensionId);
  static bool has(const std::string& extensionId);
  // Forgets every registration; contexts already created keep working.
  static void clear();

  // A new context, or null when no extension is registered under the id (or its factory fails).
  static std::shared_ptr<ExtensionContext> createContext(const std::string& extensionId,
                                                         const std::string& contextType = "");

  // Lets every live context's native side work and delivers their queued notices.
  static void poll();
};

}  // namespace platform::native
