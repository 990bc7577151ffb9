#pragma once
// Stand-in for the native side of the maker's operating-system-version extension
// ("com.oakrim.ane.OSVersion"): answers "getVersionAsString" and "getVersionAsNumber" from the
// device's system text, and says so through a "LOGGING" notice when that text has no version.

#include "platform/native/DeviceFacts.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

class OsVersionExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.OSVersion";

  explicit OsVersionExtension(std::string systemText);

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;

 private:
  void reportMissingVersion(platform::native::ExtensionContext& context) const;

  std::string _systemText;
  std::string _versionText;
};

// Makes the extension available to the game, answering from `facts`' system text.
void registerOsVersionExtension(const platform::native::DeviceFacts& facts);

}  // namespace extensions
