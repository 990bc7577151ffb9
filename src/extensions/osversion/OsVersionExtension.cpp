/*
 * Answers two version queries from a system text fixed at registration. The constructor cuts the
 * version out of that text once, and each query then returns it as text or converts it to a
 * number. When the text held no version, a query still answers, with "" or 0, after sending a
 * notice.
 */
#include "extensions/osversion/OsVersionExtension.h"

#include <memory>

#include "extensions/osversion/SystemVersion.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace extensions {

// The version is cut from the member `_systemText`, as the parameter has been moved from by then;
// this needs `_systemText` to stay declared before `_versionText`.
OsVersionExtension::OsVersionExtension(std::string systemText)
    : _systemText(std::move(systemText)), _versionText(versionTextOf(_systemText)) {}

std::optional<nlohmann::json> OsVersionExtension::handle(const std::string& function,
                                                         const std::vector<nlohmann::json>&,
                                                         platform::native::ExtensionContext& context) {
  if (function == "getVersionAsString") {
    if (_versionText.empty()) reportMissingVersion(context);
    return nlohmann::json(_versionText);
  }
  if (function == "getVersionAsNumber") {
    if (_versionText.empty()) reportMissingVersion(context);
    return nlohmann::json(versionNumberOf(_versionText));
  }
  return std::nullopt;
}

void OsVersionExtension::reportMissingVersion(platform::native::ExtensionContext& context) const {
  context.dispatchStatus("LOGGING", "no version in the system text '" + _systemText + "'");
}

void registerOsVersionExtension(const platform::native::DeviceFacts& facts) {
  platform::native::ExtensionRegistry::add(
      OsVersionExtension::EXTENSION_ID,
      [systemText = facts.osText](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<OsVersionExtension>(systemText);
      });
}

}  // namespace extensions
