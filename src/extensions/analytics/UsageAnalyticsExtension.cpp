#include "extensions/analytics/UsageAnalyticsExtension.h"

#include <stdexcept>

#include "extensions/analytics/NativeArguments.h"
#include "platform/native/ExtensionRegistry.h"

namespace extensions {

UsageAnalyticsExtension::UsageAnalyticsExtension(std::shared_ptr<HitRecorder> sessions)
    : _sessions(std::move(sessions)) {}

std::optional<nlohmann::json> UsageAnalyticsExtension::handle(const std::string& function,
                                                              const std::vector<nlohmann::json>& args,
                                                              platform::native::ExtensionContext&) {
  if (function != "startSession") return std::nullopt;
  const std::string key = textArgument(args, 0);
  if (key.empty()) throw std::invalid_argument("an empty application key");
  _sessions->record({{"type", "session"}, {"applicationKey", key}});
  return nlohmann::json(true);
}

std::shared_ptr<HitRecorder> registerUsageAnalyticsExtension() {
  auto sessions = std::make_shared<HitRecorder>("UsageAnalytics");
  platform::native::ExtensionRegistry::add(
      UsageAnalyticsExtension::EXTENSION_ID,
      [sessions](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<UsageAnalyticsExtension>(sessions);
      });
  return sessions;
}

}  // namespace extensions
