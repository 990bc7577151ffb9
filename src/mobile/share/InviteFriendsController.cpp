#include "mobile/share/InviteFriendsController.h"

#include <utility>

namespace mobile::share {

InviteFriendsController::InviteFriendsController() {}

void InviteFriendsController::wire(platform::context::Wiring& wiring) { (void)wiring; }

void InviteFriendsController::postConstruct() {}

// The popup and its three channels arrive with the sharing work.
void InviteFriendsController::init(double scale, const std::string& appName, const std::string& title,
                                   const std::string& smsTitle, const std::string& othersTitle,
                                   const std::string& facebookID, const std::string& facebookMsg,
                                   const std::string& smsMsg, const std::string& subject, const std::string& genericMsg,
                                   const std::string& fontName) {
  (void)scale, (void)appName, (void)title, (void)smsTitle, (void)othersTitle, (void)facebookID;
  (void)facebookMsg, (void)smsMsg, (void)subject, (void)genericMsg, (void)fontName;
}

// The popup arrives with the sharing work.
void InviteFriendsController::showPopup() {}

// The share server's address arrives with the sharing work; until then there is no link.
std::string InviteFriendsController::getInviteLink(const std::string& aliasName) const {
  (void)aliasName;
  return "";
}

}  // namespace mobile::share
