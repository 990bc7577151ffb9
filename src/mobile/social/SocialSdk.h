#pragma once
// The platform's social SDK, reached through the native-extension bridge: created once per
// run, with Facebook support initialised at start-up and kept for the invitations. Every
// failure is swallowed: a call that cannot be made does nothing.
//
// Vocabulary: "isFacebookSupported"; "initFacebook"(appId); "publishInstall"(appId);
// "isFacebookAuthenticated"; "authenticateWithFacebook"(read permissions);
// "showFacebookRequestDialog"(message, title);
// "showFacebookFeedDialog"(name, caption, message, description, link, picture).
// Outcomes arrive as notices (see SocialEvent).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/social/SocialEvent.h"

namespace mobile::social {

class SocialSdk {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.socialsdk";

  using Listener = std::function<void(const SocialEvent&)>;

  // The extension exists on this device.
  static bool isSupported();
  // Opens the extension once; true when it is open (now or before).
  static bool create();
  static bool isCreated();

  static bool isFacebookSupported();
  // Initialises Facebook with the application id; kept for publishInstall.
  static void initFacebook(const std::string& appId);
  // Tells Facebook the application was installed (or launched).
  static void publishInstall();
  static bool isFacebookAuthenticated();
  static void authenticateWithFacebook(const std::vector<std::string>& readPermissions = {});
  static void showFacebookRequestDialog(const std::string& message, const std::string& title);
  static void showFacebookFeedDialog(const std::string& name, const std::string& caption, const std::string& message,
                                     const std::string& description, const std::string& link,
                                     const std::string& picture);

  // Listeners hear every outcome, on the event thread; the id removes them again.
  static int addListener(Listener listener);
  static void removeListener(int listenerId);

  // Closes the extension and forgets the listeners and the Facebook id.
  static void dispose();

 private:
  static bool call(const std::string& function, const std::vector<nlohmann::json>& args = {});
};

}  // namespace mobile::social
