#pragma once
// Desktop stand-in for the usage-analytics extension ("com.oakrim.ane.usageanalytics"):
// "startSession"(applicationKey) records the session's start (and, with a report sender, sends
// it to the maker's server) and answers true.

#include <memory>

#include "extensions/analytics/HitRecorder.h"
#include "extensions/analytics/ReportSender.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

class UsageAnalyticsExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.usageanalytics";

  explicit UsageAnalyticsExtension(std::shared_ptr<HitRecorder> sessions,
                                   std::shared_ptr<ReportSender> reports = nullptr);

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;

 private:
  std::shared_ptr<HitRecorder> _sessions;
  std::shared_ptr<ReportSender> _reports;
};

// Makes the stand-in available; the started sessions are recorded in the returned recorder and,
// when `reports` is given, sent with it.
std::shared_ptr<HitRecorder> registerUsageAnalyticsExtension(std::shared_ptr<ReportSender> reports = nullptr);

}  // namespace extensions
