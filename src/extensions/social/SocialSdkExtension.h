#pragma once
// Desktop stand-in for the native side of the social SDK ("com.oakrim.ane.socialsdk").
//
// Facebook is supported. The desktop has no Facebook application, so the dialogs are Facebook's
// web dialogs opened in the browser, where the player signs in by themselves: signing in here
// reports "loggedIn" at once and counts as signed in from then on. "showFacebookRequestDialog"
// opens https://www.facebook.com/dialog/apprequests (app_id, message, title and, when given,
// redirect_uri = the invite link), "showFacebookFeedDialog" opens
// https://www.facebook.com/dialog/feed (app_id, link, name, caption, description, picture), every
// value percent-encoded. A dialog reports "dialogFinished" when the browser opened and
// "dialogFailed" when it did not or when Facebook was never given an application id.
// "publishInstall" only logs. Notices carry a JSON level {"errorCode", "errorMessage", "data"}.

#include <memory>
#include <string>

#include "platform/native/LinkOpener.h"
#include "platform/native/NativeExtension.h"

namespace extensions {

struct SocialSdkDependencies {
  platform::native::LinkOpener& links;
  // Where Facebook sends the player after an app request; empty: no redirect_uri.
  std::string inviteLink;
};

class SocialSdkExtension final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.ane.socialsdk";
  static constexpr const char* REQUEST_DIALOG = "https://www.facebook.com/dialog/apprequests";
  static constexpr const char* FEED_DIALOG = "https://www.facebook.com/dialog/feed";

  explicit SocialSdkExtension(SocialSdkDependencies dependencies);
  ~SocialSdkExtension() override;

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;

 private:
  void openDialog(const std::string& dialog, const std::string& url, platform::native::ExtensionContext& context);

  SocialSdkDependencies _dependencies;
  std::string _appId;
  bool _authenticated = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The level of a social notice.
std::string socialNoticeLevel(const std::string& errorCode, const std::string& errorMessage,
                              const nlohmann::json& data = nullptr);

// Makes the stand-in available to the game. The link opener must outlive the contexts.
void registerSocialSdkExtension(SocialSdkDependencies dependencies);

}  // namespace extensions
