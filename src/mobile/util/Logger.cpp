/*
 * Passes each line to the extension context in one shared slot, if set, and then to the console
 * log. d() and df() differ only in the force flag they give print().
 */
#include "mobile/util/Logger.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"

namespace mobile::util {
namespace {

std::shared_ptr<platform::native::ExtensionContext>& context() {
  static std::shared_ptr<platform::native::ExtensionContext> current;
  return current;
}

}  // namespace

void Logger::d(const std::string& tag, const std::string& message) { print(false, tag, message); }

void Logger::df(const std::string& tag, const std::string& message) { print(true, tag, message); }

void Logger::setContext(std::shared_ptr<platform::native::ExtensionContext> newContext) {
  context() = std::move(newContext);
}

void Logger::print(bool force, const std::string& tag, const std::string& message) {
  if (const auto& extension = context()) {
    // The device log is a convenience: a line it refuses must not stop the caller.
    try {
      // A tag "Ads" goes out as "SCRIPT:Ads".
      extension->call("logPrint", {force, std::string(MARKER) + ":" + tag, message});
    } catch (const std::exception&) {
    } catch (...) {
    }
  }
  // Reached even when the extension call threw, so the console still gets the line; a forced one
  // is raised from Debug to Info.
  platform::log::write(force ? platform::log::Level::Info : platform::log::Level::Debug, tag, message);
}

}  // namespace mobile::util
