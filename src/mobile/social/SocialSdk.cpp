/*
 * Forwards social requests by name to one native-extension context and passes the notices that
 * come back to the registered listeners. Requests leave through call(), which yields true only
 * when the native side answers with a boolean true; notices enter through deliver(), which turns
 * each into a SocialEvent. Both directions share one process-wide State. create() has to succeed
 * before a request has any effect, and initFacebook() before publishInstall() sends anything.
 */
#include "mobile/social/SocialSdk.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"

namespace mobile::social {
namespace {

constexpr std::string_view kComponent = "SocialSdk";

struct State {
  std::shared_ptr<platform::native::ExtensionContext> context;
  std::string facebookAppId;
  bool facebookReady = false;
  std::map<int, SocialSdk::Listener> listeners;
  // Not reset by dispose(), so an id kept from before it cannot remove a listener added later. Ids
  // only grow, so the map also calls listeners in the order they were added.
  int nextListenerId = 1;
};

State& state() {
  static State current;
  return current;
}

void deliver(const std::string& code, const std::string& level) {
  const SocialEvent event = SocialEvent::fromNotice(code, level);
  // A copy: a listener may remove itself or others.
  const auto listeners = state().listeners;
  for (const auto& [id, listener] : listeners) {
    // addListener() accepts an empty function, and calling one would throw std::bad_function_call.
    if (listener) listener(event);
  }
}

}  // namespace

bool SocialSdk::isSupported() { return isCreated() || platform::native::ExtensionRegistry::has(EXTENSION_ID); }

bool SocialSdk::create() {
  auto& current = state();
  if (current.context) return true;
  current.context = platform::native::ExtensionRegistry::createContext(EXTENSION_ID);
  if (!current.context) {
    platform::log::debug(kComponent, "no social SDK on this device");
    return false;
  }
  current.context->addStatusListener(deliver);
  return true;
}

bool SocialSdk::isCreated() { return state().context != nullptr; }

bool SocialSdk::call(const std::string& function, const std::vector<nlohmann::json>& args) {
  // Holding its own reference keeps the context object alive until the call returns, even if
  // dispose() drops the shared one meanwhile.
  const auto context = state().context;
  if (!context) return false;
  // The bridge turns a failing native side into a null answer and its own log line.
  const nlohmann::json answer = context->call(function, args);
  // The type is checked first because get<bool>() throws on any other JSON type; null, a number or
  // a text counts as false.
  return answer.is_boolean() && answer.get<bool>();
}

bool SocialSdk::isFacebookSupported() { return call("isFacebookSupported"); }

void SocialSdk::initFacebook(const std::string& appId) {
  auto& current = state();
  current.facebookAppId = appId;
  // A repeated call that fails turns the flag off again, which also silences publishInstall().
  current.facebookReady = call("initFacebook", {appId});
  if (!current.facebookReady && current.context) {
    platform::log::debug(kComponent, "Facebook was not initialised");
  }
}

void SocialSdk::publishInstall() {
  const auto& current = state();
  if (!current.facebookReady) return;
  call("publishInstall", {current.facebookAppId});
}

bool SocialSdk::isFacebookAuthenticated() { return call("isFacebookAuthenticated"); }

void SocialSdk::authenticateWithFacebook(const std::vector<std::string>& readPermissions) {
  // The list is wrapped as a single JSON array, so two permissions travel as one argument holding
  // two texts, not as two arguments.
  call("authenticateWithFacebook", {nlohmann::json(readPermissions)});
}

void SocialSdk::showFacebookRequestDialog(const std::string& message, const std::string& title) {
  call("showFacebookRequestDialog", {message, title});
}

void SocialSdk::showFacebookFeedDialog(const std::string& name, const std::string& caption, const std::string& message,
                                       const std::string& description, const std::string& link,
                                       const std::string& picture) {
  call("showFacebookFeedDialog", {name, caption, message, description, link, picture});
}

int SocialSdk::addListener(Listener listener) {
  auto& current = state();
  const int id = current.nextListenerId++;
  current.listeners[id] = std::move(listener);
  return id;
}

void SocialSdk::removeListener(int listenerId) { state().listeners.erase(listenerId); }

void SocialSdk::dispose() {
  auto& current = state();
  if (current.context) current.context->dispose();
  // With the reference gone isCreated() is false, and a later create() opens a new context.
  current.context.reset();
  current.facebookAppId.clear();
  current.facebookReady = false;
  current.listeners.clear();
}

}  // namespace mobile::social
