/*
 * Passes the text to the shared ShareMessage instance and turns any standard exception, such as a
 * native extension that cannot be opened, into a log line.
 */
#include "mobile/share/SMSShare.h"

#include <exception>

#include "mobile/share/ShareMessage.h"
#include "platform/core/Log.h"

namespace mobile::share {

void SMSShare::share(const std::string& message) {
  try {
    ShareMessage& sharing = ShareMessage::getInstance();
    if (!sharing.isSuported()) {
      platform::log::info("SMSShare", "no message composer on this device");
      return;
    }
    sharing.smsShare(message);
  } catch (const std::exception& error) {
    platform::log::warn("SMSShare", error.what());
  }
}

}  // namespace mobile::share
