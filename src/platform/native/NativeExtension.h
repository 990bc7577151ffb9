#pragma once
// The native side of an extension: answers the functions of its call vocabulary.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform::native {

class ExtensionContext;

class NativeExtension {
 public:
  virtual ~NativeExtension() = default;
  // The function's result (null for none), or no value when the function is unknown.
  // Notices for the game go through context.dispatchStatus(). May throw: the bridge catches.
  virtual std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                               ExtensionContext& context) = 0;
  // Timed work of the native side (an ad that loads later, say), on each main loop turn.
  virtual void poll(ExtensionContext&) {}
};

}  // namespace platform::native
