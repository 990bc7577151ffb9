/*
 * Opens Facebook's request and feed dialogs through SocialSdk, signing the player in first when
 * needed. The constructor prepares the SDK and registers a lasting listener that logs outcomes.
 * notification and feed pack their arguments into a closure for whenSignedIn, which runs it at
 * once or parks it in a second, temporary listener until the sign-in ends. In both listener fields
 * 0 means that none is registered.
 */
#include "mobile/share/FacebookShare.h"

#include <utility>

#include "mobile/social/SocialEvent.h"
#include "mobile/social/SocialSdk.h"
#include "platform/core/Log.h"

namespace mobile::share {
namespace {

using social::SocialEvent;
using social::SocialSdk;

constexpr std::string_view kComponent = "FacebookShare";

bool isOneOf(const std::string& type, std::initializer_list<const char*> types) {
  for (const char* candidate : types) {
    if (type == candidate) return true;
  }
  return false;
}

// The people a finished dialog names, as Facebook lists them: ids or names under "to".
std::string recipientsOf(const nlohmann::json& data) {
  // Data of another shape gives an empty string, which the caller takes as nothing to report. A
  // list of "12" and 34 becomes 12,34: strings are taken as they are, other values as their JSON
  // text.
  if (!data.is_object()) return {};
  const auto to = data.find("to");
  if (to == data.end() || !to->is_array()) return {};
  std::string joined;
  for (const auto& person : *to) {
    if (!joined.empty()) joined += ",";
    joined += person.is_string() ? person.get<std::string>() : person.dump();
  }
  return joined;
}

}  // namespace

FacebookShare::FacebookShare(std::string facebookId, bool debugBuild)
    : _facebookId(std::move(facebookId)), _debugBuild(debugBuild) {
  // Each early return leaves _outcomeListener at 0, so the destructor has nothing to remove.
  if (!SocialSdk::isSupported()) return;
  // The start-up has normally made it already.
  if (!SocialSdk::isCreated() && !SocialSdk::create()) return;
  if (!SocialSdk::isFacebookSupported()) return;
  SocialSdk::initFacebook(_facebookId);
  _outcomeListener = SocialSdk::addListener([this](const SocialEvent& event) { onOutcome(event); });
}

FacebookShare::~FacebookShare() {
  // Both listeners capture this, so neither may stay registered after destruction.
  stopWaitingForSignIn();
  if (_outcomeListener) SocialSdk::removeListener(_outcomeListener);
}

// Asked again on each operation rather than remembered from construction. isCreated comes first,
// so Facebook support is queried only once the SDK exists.
bool FacebookShare::isSupported() { return SocialSdk::isCreated() && SocialSdk::isFacebookSupported(); }

void FacebookShare::onOutcome(const SocialEvent& event) const {
  // Other events, LOGGED_IN among them, are not logged. The general line below is written in every
  // build; the dialog details only in debug builds.
  if (!isOneOf(event.type, {SocialEvent::DIALOG_CANCELED, SocialEvent::DIALOG_FAILED, SocialEvent::DIALOG_FINISHED,
                            SocialEvent::LOGGED_OUT, SocialEvent::LOGIN_CANCELED, SocialEvent::LOGIN_FAILED,
                            SocialEvent::REQUEST_FAILED, SocialEvent::RAW_RESPONSE})) {
    return;
  }
  platform::log::info(kComponent, "SHARE - FACEBOOK:: " + event.errorCode + " //// " + event.errorMessage);
  if (!_debugBuild) return;
  if (event.type == SocialEvent::DIALOG_CANCELED) {
    platform::log::info(kComponent, "The Invite Dialog was canceled.");
  } else if (event.type == SocialEvent::DIALOG_FAILED) {
    platform::log::info(kComponent, "The Invite Dialog has failed:" + event.errorMessage);
  } else if (event.type == SocialEvent::DIALOG_FINISHED) {
    platform::log::info(kComponent, "Successfully invited friends dialog:" + event.data.dump());
    const std::string recipients = recipientsOf(event.data);
    if (!recipients.empty()) platform::log::info(kComponent, "Invited these people :" + recipients);
  }
}

void FacebookShare::notification(const std::string& requestMsg, const std::string& appTitle) {
  if (!isSupported()) return;
  // The texts are captured by value because the dialog may open long after this call has returned
  // and the caller's strings are gone.
  whenSignedIn([requestMsg, appTitle] { SocialSdk::showFacebookRequestDialog(requestMsg, appTitle); });
}

void FacebookShare::feed(const std::string& title, const std::string& description, const std::string& caption,
                         const std::string& url, const std::string& imageUrl) {
  if (!isSupported()) return;
  whenSignedIn([title, description, caption, url, imageUrl] {
    SocialSdk::showFacebookFeedDialog(title, caption, "", description, url, imageUrl);
  });
}

void FacebookShare::whenSignedIn(std::function<void()> dialog) {
  if (SocialSdk::isFacebookAuthenticated()) {
    dialog();
    return;
  }
  // A second tap while the sign-in runs replaces the first: one dialog when it ends.
  stopWaitingForSignIn();
  // Registered before authentication is requested, so an outcome reported during that very call is
  // not missed.
  _signInListener = SocialSdk::addListener([this, dialog = std::move(dialog)](const SocialEvent& event) {
    if (event.type == SocialEvent::LOGGED_IN) {
      // stopWaitingForSignIn removes the listener that owns this closure and may destroy the
      // captured dialog with it. The local copy stays valid, and stopping first means the dialog
      // runs with no sign-in listener left behind.
      const auto show = dialog;
      stopWaitingForSignIn();
      show();
    } else if (event.type == SocialEvent::LOGIN_FAILED || event.type == SocialEvent::LOGIN_CANCELED) {
      stopWaitingForSignIn();
    }
  });
  SocialSdk::authenticateWithFacebook();
}

void FacebookShare::stopWaitingForSignIn() {
  // Makes repeated calls harmless: the destructor and whenSignedIn call this whether or not a
  // sign-in is pending.
  if (!_signInListener) return;
  SocialSdk::removeListener(_signInListener);
  _signInListener = 0;
}

}  // namespace mobile::share
