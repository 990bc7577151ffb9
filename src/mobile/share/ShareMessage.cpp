/*
 * Forwards share requests to the native extension through one context, opened in the constructor
 * and closed in the destructor. getInstance() makes the instance on demand and keeps it until
 * releaseInstance(); a separate flag also blocks direct construction while one exists. Requests
 * pass a platform check first, and the status notices end in the log.
 */
#include "mobile/share/ShareMessage.h"

#include <stdexcept>

#include "mobile/util/DeviceInfo.h"
#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::share {
namespace {

constexpr std::string_view kComponent = "ShareMessage";

std::unique_ptr<ShareMessage>& instanceSlot() {
  static std::unique_ptr<ShareMessage> instance;
  return instance;
}

// Set while the one instance exists or is being made by getInstance().
bool& instanceExists() {
  static bool exists = false;
  return exists;
}

}  // namespace

ShareMessage& ShareMessage::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot = std::make_unique<ShareMessage>();
  return *slot;
}

// References from an earlier getInstance() are invalid afterwards.
void ShareMessage::releaseInstance() { instanceSlot().reset(); }

// The flag is raised only after the context has opened, so a failed attempt leaves it down and the
// constructor can run again.
ShareMessage::ShareMessage() {
  if (instanceExists()) throw std::logic_error(SINGLETON_ERROR);
  _context = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
  if (!_context) throw std::runtime_error(NO_CONTEXT_ERROR);
  instanceExists() = true;
  _statusListener =
      _context->addStatusListener([this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

// The listener captures this, so it is removed before the context is closed.
ShareMessage::~ShareMessage() {
  instanceExists() = false;
  _context->removeStatusListener(_statusListener);
  _context->dispose();
}

// Case matters: "Android phone" matches, "android phone" does not.
bool ShareMessage::isSuported() const {
  const std::string& manufacturer = util::DeviceInfo::facts().manufacturer;
  return manufacturer.find("iOS") != std::string::npos || manufacturer.find("Android") != std::string::npos;
}

void ShareMessage::smsShare(const std::string& msg) {
  if (!isSuported()) return;
  _context->call("smsShare", {msg});
}

void ShareMessage::genericShare(const std::string& subject, const std::string& msg, const std::string& btnTitle) {
  if (!isSuported()) return;
  _context->call("genericShare", {subject, msg, btnTitle});
}

void ShareMessage::onStatus(const std::string& code, const std::string& level) const {
  platform::log::info(kComponent, "status " + code + " (" + level + ")");
  if (code == "canceled") platform::log::info(kComponent, "[#SHARE]: Canceled");
  if (code == "sent") platform::log::info(kComponent, "[#SHARE]: Sent");
}

}  // namespace mobile::share
