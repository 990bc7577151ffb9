#pragma once
// The advertising identifier of the device-identifier extension, for the install tracker.

#include <optional>
#include <string>

namespace mobile::apptracker {

class AdvertisingIdentifier {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.deviceidentifier";

  // The identifier, or none when the extension is missing, unsupported or has none.
  static std::optional<std::string> read();
};

}  // namespace mobile::apptracker
