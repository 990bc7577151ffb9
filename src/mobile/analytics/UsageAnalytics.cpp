/*
 * Keeps one extension context in a function-local static and lets its presence stand for a running
 * session. startSession replaces it, hasSession tests it and dispose ends it.
 */
#include "mobile/analytics/UsageAnalytics.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::analytics {
namespace {

constexpr std::string_view kComponent = "UsageAnalytics";

// Kept for the whole run: the session lives as long as its context.
std::shared_ptr<platform::native::ExtensionContext>& sessionContext() {
  static std::shared_ptr<platform::native::ExtensionContext> context;
  return context;
}

}  // namespace

void UsageAnalytics::startSession(const std::string& applicationKey) {
  // The previous session ends first, so a failed start leaves no session rather than the old one.
  dispose();
  auto context = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
  if (!context) {
    platform::log::debug(kComponent, "no usage-analytics extension; no session");
    return;
  }
  const nlohmann::json started = context->call("startSession", {applicationKey});
  if (!started.is_boolean() || !started.get<bool>()) {
    platform::log::debug(kComponent, "the session did not start");
    // This context was never stored, so dispose() would not reach it and it has to be ended here.
    context->dispose();
    return;
  }
  // Stored only after the extension answered true, which keeps hasSession() honest.
  sessionContext() = std::move(context);
}

bool UsageAnalytics::hasSession() { return sessionContext() != nullptr; }

void UsageAnalytics::dispose() {
  auto& context = sessionContext();
  if (context) context->dispose();
  context.reset();
}

}  // namespace mobile::analytics
