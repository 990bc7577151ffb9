#pragma once
// Invitations and feed posts on Facebook through the platform's social SDK.
//
// Both operations sign the player in first when needed: the dialog opens once the SDK reports
// the sign-in; a failed or cancelled sign-in ends the attempt silently, and the next try starts
// over. Without the SDK or its Facebook support they do nothing.

#include <functional>
#include <string>

namespace mobile::social {
struct SocialEvent;
}

namespace mobile::share {

class FacebookShare {
 public:
  // `debugBuild`: the dialogs' outcomes are logged in debug builds only.
  explicit FacebookShare(std::string facebookId, bool debugBuild = false);
  ~FacebookShare();
  FacebookShare(const FacebookShare&) = delete;
  FacebookShare& operator=(const FacebookShare&) = delete;

  // Facebook's app-request dialog with `requestMsg` under the title `appTitle`.
  void notification(const std::string& requestMsg, const std::string& appTitle);
  // Facebook's feed dialog (an empty message).
  void feed(const std::string& title, const std::string& description, const std::string& caption,
            const std::string& url, const std::string& imageUrl);

 private:
  static bool isSupported();
  void onOutcome(const social::SocialEvent& event) const;
  // Runs `dialog` now when signed in, else after the sign-in the SDK is asked for.
  void whenSignedIn(std::function<void()> dialog);
  void stopWaitingForSignIn();

  std::string _facebookId;
  bool _debugBuild;
  int _outcomeListener = 0;
  int _signInListener = 0;
};

}  // namespace mobile::share
