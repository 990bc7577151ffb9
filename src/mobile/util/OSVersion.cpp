/*
 * Asks a native extension for the system version, as text or as a number. A single shared instance
 * opens the extension context in its constructor and disposes of it in its destructor. If no
 * context could be opened the instance still exists, and the getters answer with an empty text or
 * 0.
 */
#include "mobile/util/OSVersion.h"

#include <nlohmann/json.hpp>

#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::util {
namespace {

constexpr std::string_view kComponent = "OSVersion";

std::unique_ptr<OSVersion>& instanceSlot() {
  static std::unique_ptr<OSVersion> instance;
  return instance;
}

}  // namespace

OSVersion& OSVersion::getInstance() {
  auto& slot = instanceSlot();
  // A failed opening is not retried while the instance exists; only releaseInstance() followed by
  // a new request tries again.
  if (!slot) slot.reset(new OSVersion());
  return *slot;
}

// References obtained from getInstance() are dangling after this.
void OSVersion::releaseInstance() { instanceSlot().reset(); }

OSVersion::OSVersion() : _context(platform::native::ExtensionRegistry::createContext(EXTENSION_ID)) {
  if (!_context) {
    platform::log::warn(kComponent, "Error - Extension Context is null.");
    return;
  }
  _statusListener =
      _context->addStatusListener([this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

OSVersion::~OSVersion() {
  if (!_context) return;
  // The listener captures this, so it must be gone before the object is.
  _context->removeStatusListener(_statusListener);
  _context->dispose();
}

bool OSVersion::isSupported() const { return DeviceInfo::isIOS(); }

std::string OSVersion::getVersionAsString() const {
  if (!_context) return {};
  const nlohmann::json result = _context->call("getVersionAsString");
  if (result.is_string()) return result.get<std::string>();
  platform::log::warn(kComponent, "getVersionAsString gave no text");
  return {};
}

double OSVersion::getVersionAsNumber() const {
  if (!_context) return 0;
  const nlohmann::json result = _context->call("getVersionAsNumber");
  if (result.is_number()) return result.get<double>();
  platform::log::warn(kComponent, "getVersionAsNumber gave no number");
  return 0;
}

void OSVersion::onStatus(const std::string& code, const std::string& level) const {
  // Notices with any other code are ignored.
  if (code == "LOGGING") platform::log::info(kComponent, level);
}

}  // namespace mobile::util
