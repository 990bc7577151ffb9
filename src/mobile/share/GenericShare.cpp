/*
 * Passes the subject and text to the shared ShareMessage instance and turns any standard
 * exception, such as a native extension that cannot be opened, into a log line for the caller.
 */
#include "mobile/share/GenericShare.h"

#include <exception>

#include "mobile/share/ShareMessage.h"
#include "platform/core/Log.h"

namespace mobile::share {

void GenericShare::share(const std::string& subject, const std::string& message) {
  try {
    ShareMessage& sharing = ShareMessage::getInstance();
    if (!sharing.isSuported()) {
      platform::log::info("GenericShare", "no share sheet on this device");
      return;
    }
    sharing.genericShare(subject, message, "");
  } catch (const std::exception& error) {
    platform::log::warn("GenericShare", error.what());
  }
}

}  // namespace mobile::share
