#pragma once
// Desktop stand-in for the usage-analytics extension ("com.oakrim.ane.usageanalytics"):
// "startSession"(applicationKey) records the session's start and answers true.

#include <memory>

#include "extensions/analytics/HitRecorder.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

class UsageAnalyticsExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.usageanalytics";

  explicit UsageAnalyticsExtension(std::shared_ptr<HitRecorder> sessions);

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;

 private:
  std::shared_ptr<HitRecorder> _sessions;
};

// Makes the stand-in available; the started sessions are recorded in the returned recorder.
std::shared_ptr<HitRecorder> registerUsageAnalyticsExtension();

}  // namespace extensions
