/*
 * Turns one native call into a session hit, which goes to the optional sender and then to the
 * recorder. Registration makes a single recorder, and its factory hands that recorder and the
 * sender to the instances it creates, so sessions from different contexts end up in one place.
 */
#include "extensions/analytics/UsageAnalyticsExtension.h"

#include <stdexcept>

#include "extensions/analytics/NativeArguments.h"
#include "platform/native/ExtensionRegistry.h"

namespace extensions {

UsageAnalyticsExtension::UsageAnalyticsExtension(std::shared_ptr<HitRecorder> sessions,
                                                 std::shared_ptr<ReportSender> reports)
    : _sessions(std::move(sessions)), _reports(std::move(reports)) {}

std::optional<nlohmann::json> UsageAnalyticsExtension::handle(const std::string& function,
                                                              const std::vector<nlohmann::json>& args,
                                                              platform::native::ExtensionContext&) {
  // An empty optional tells the caller that the name is unknown here, which differs from answering
  // with a JSON null.
  if (function != "startSession") return std::nullopt;
  const std::string key = textArgument(args, 0);
  if (key.empty()) throw std::invalid_argument("an empty application key");
  nlohmann::json session = {{"type", "session"}, {"applicationKey", key}};
  // Sent before recording because record() takes the hit by move; send() is noexcept, so a
  // delivery failure cannot keep the session out of the recorder.
  if (_reports) _reports->send(ReportSender::USAGE_ANALYTICS, session);
  _sessions->record(std::move(session));
  return nlohmann::json(true);
}

std::shared_ptr<HitRecorder> registerUsageAnalyticsExtension(std::shared_ptr<ReportSender> reports) {
  auto sessions = std::make_shared<HitRecorder>("UsageAnalytics");
  platform::native::ExtensionRegistry::add(
      UsageAnalyticsExtension::EXTENSION_ID,
      [sessions, reports](const std::string&) -> std::unique_ptr<platform::native::NativeExtension> {
        return std::make_unique<UsageAnalyticsExtension>(sessions, reports);
      });
  return sessions;
}

}  // namespace extensions
