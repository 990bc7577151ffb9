#pragma once
// Desktop stand-in for the install tracker ("com.oakrim.ane.apptracker"). Records the launch
// report and, with a report sender, sends it to the maker's server.
//
// Vocabulary: "init"(advertiser id of 4 digits, conversion key of 32 hexadecimal digits);
// "setAppleAdvertisingIdentifier"(identifier, tracking enabled); "measureSession"(). Each
// answers true; a malformed id or key, or a session measured before init, throws.

#include <memory>
#include <optional>

#include "extensions/analytics/HitRecorder.h"
#include "extensions/analytics/ReportSender.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

class AppTrackerExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.apptracker";

  explicit AppTrackerExtension(std::shared_ptr<HitRecorder> reports, std::shared_ptr<ReportSender> sender = nullptr);

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;

  static bool isAdvertiserId(const std::string& text);
  static bool isConversionKey(const std::string& text);

 private:
  std::shared_ptr<HitRecorder> _reports;
  std::shared_ptr<ReportSender> _sender;
  std::optional<std::string> _advertiserId;
  bool _advertisingIdentifierGiven = false;
  bool _trackingEnabled = false;
};

// Makes the stand-in available; its launch reports are recorded in the returned recorder and,
// when `sender` is given, sent with it. The identifiers themselves are not written to the log.
std::shared_ptr<HitRecorder> registerAppTrackerExtension(std::shared_ptr<ReportSender> sender = nullptr);

}  // namespace extensions
