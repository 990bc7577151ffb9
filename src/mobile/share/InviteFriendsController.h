#pragma once
// Invitations to friends by the social network, SMS or the system share sheet.
//
// Still a shell: init keeps nothing, showPopup opens nothing and there is no invite link yet.

#include <memory>
#include <string>

#include "platform/context/Component.h"
#include "platform/context/Context.h"

namespace mobile::share {

class InviteFriendsController : public platform::context::Component {
 public:
  InviteFriendsController();
  void wire(platform::context::Wiring& wiring) override;
  void postConstruct() override;

  // Takes the popup's texts and the social application id and builds the popup (not shown).
  void init(double scale, const std::string& appName, const std::string& title, const std::string& smsTitle,
            const std::string& othersTitle, const std::string& facebookID, const std::string& facebookMsg,
            const std::string& smsMsg, const std::string& subject, const std::string& genericMsg,
            const std::string& fontName);
  // Puts the popup over everything on the stage.
  void showPopup();
  // The maker's share page of the game `aliasName`.
  std::string getInviteLink(const std::string& aliasName) const;

 private:
};

}  // namespace mobile::share
