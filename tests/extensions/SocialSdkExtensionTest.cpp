/*
 * Runs a SocialSdkExtension inside a real extension context and checks its return values, the
 * links it opens and the outcomes it reports. A dialog call returns at once; the opener's poll()
 * then brings the browser's answer, and context.poll() delivers the resulting notice. initFacebook
 * has to come before a dialog, because without an application id the dialog fails and no link is
 * opened.
 */
#include <gtest/gtest.h>

#include "StandInContext.h"
#include "extensions/social/SocialSdkExtension.h"
#include "mobile/social/SocialEvent.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/testing/LogCapture.h"

using extensions::SocialSdkExtension;
using mobile::social::SocialEvent;
using platform::native::RecordingLinkOpener;
using stand_in::StandInContext;

namespace {

constexpr const char* kAppId = "123456789012345";
constexpr const char* kInviteLink = "http://127.0.0.1:8080/site/share/sudoku";

class SocialSdkExtensionTest : public testing::Test {
 protected:
  // The invite link ends up as the redirect_uri of the request dialog. Tests pass their own opener
  // to see one dialog alone or to make it fail.
  std::unique_ptr<StandInContext> standIn(platform::native::LinkOpener& opener, std::string inviteLink = kInviteLink) {
    return std::make_unique<StandInContext>(
        SocialSdkExtension::EXTENSION_ID,
        std::make_unique<SocialSdkExtension>(extensions::SocialSdkDependencies{opener, std::move(inviteLink)}));
  }
  // The outcomes as the game reads them.
  static std::vector<SocialEvent> events(const StandInContext& standIn) {
    std::vector<SocialEvent> read;
    // Decoding with SocialEvent ties the extension's notice format to its reader: if the two drift
    // apart, these tests fail. The list covers the whole life of the context, not just the last
    // call.
    for (const auto& notice : standIn.notices) read.push_back(SocialEvent::fromNotice(notice.code, notice.level));
    return read;
  }

  platform::testing::LogCapture log{platform::log::Level::Info};
  RecordingLinkOpener links;
};

}  // namespace

TEST_F(SocialSdkExtensionTest, SupportsFacebookAndSignsInThroughTheBrowsersDialogs) {
  auto sdk = standIn(links);
  EXPECT_EQ(sdk->context.call("isFacebookSupported"), true);
  EXPECT_EQ(sdk->context.call("initFacebook", {kAppId}), true);
  EXPECT_EQ(sdk->context.call("isFacebookAuthenticated"), false);
  EXPECT_EQ(sdk->context.call("authenticateWithFacebook", {nlohmann::json::array()}), true);
  // No links.poll() is needed before this: signing in opens no link, as the check on opened()
  // below confirms.
  sdk->context.poll();
  const auto outcomes = events(*sdk);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].type, SocialEvent::LOGGED_IN);
  EXPECT_EQ(sdk->context.call("isFacebookAuthenticated"), true);

  EXPECT_EQ(sdk->context.call("publishInstall", {kAppId}), true);
  EXPECT_TRUE(log.has("[SocialSdkExtension] install of Facebook application '123456789012345' noted"));
  EXPECT_TRUE(links.opened().empty());
  EXPECT_TRUE(sdk->context.call("fetchFriends").is_null());
}

TEST_F(SocialSdkExtensionTest, DialogsOpenFacebooksWebDialogsWithEveryValueEncoded) {
  struct Case {
    const char* label;
    std::string inviteLink;
    const char* function;
    std::vector<nlohmann::json> args;
    std::string url;
  };
  // URLs are compared as whole strings, so the order of the parameters counts too. In the feed
  // case the arguments run name, caption, one that leaves no trace in the URL, description, link,
  // picture, while the URL puts the link right after app_id.
  const Case cases[] = {
      {"request with a redirect",
       kInviteLink,
       "showFacebookRequestDialog",
       {"Come play Sudoku & win!", "Sudoku Tolvinar"},
       "https://www.facebook.com/dialog/apprequests?app_id=123456789012345&message=Come%20play%20Sudoku%20%26%20win%21"
       "&title=Sudoku%20Tolvinar&redirect_uri=http%3A%2F%2F127.0.0.1%3A8080%2Fsite%2Fshare%2Fsudoku"},
      {"request without a server",
       "",
       "showFacebookRequestDialog",
       {"Play", "Sudoku"},
       "https://www.facebook.com/dialog/apprequests?app_id=123456789012345&message=Play&title=Sudoku"},
      {"feed",
       kInviteLink,
       "showFacebookFeedDialog",
       {"Sudoku", "Free game", "", "Numbers=fun", kInviteLink, "http://s.example/img/icons/apps/SUDOKU.png"},
       "https://www.facebook.com/dialog/feed?app_id=123456789012345&link=http%3A%2F%2F127.0.0.1%3A8080%2Fsite%2Fshare%"
       "2Fsudoku&name=Sudoku&caption=Free%20game&description=Numbers%3Dfun&picture=http%3A%2F%2Fs.example%2Fimg%"
       "2Ficons%"
       "2Fapps%2FSUDOKU.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new opener for each case keeps opened() down to that case's URL. It is declared before the
    // context, so it also outlives the extension that uses it.
    RecordingLinkOpener opener;
    auto sdk = standIn(opener, c.inviteLink);
    sdk->context.call("initFacebook", {kAppId});
    EXPECT_EQ(sdk->context.call(c.function, c.args), true);
    EXPECT_EQ(opener.opened(), std::vector<std::string>{c.url});
    // Polling the context alone must bring nothing, which shows that the outcome waits for the
    // browser and not merely for the next turn.
    sdk->context.poll();
    EXPECT_TRUE(sdk->notices.empty()) << "the browser has not answered yet";
    opener.poll();
    sdk->context.poll();
    const auto outcomes = events(*sdk);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].type, SocialEvent::DIALOG_FINISHED);
    EXPECT_EQ(outcomes[0].errorCode, "");
  }
}

TEST_F(SocialSdkExtensionTest, ADialogFailsWithoutAnApplicationIdOrWhenTheBrowserDoesNotOpen) {
  auto sdk = standIn(links);
  // initFacebook is left out on purpose. The failure needs no answer from a browser, so polling
  // the context is enough to receive it.
  sdk->context.call("showFacebookRequestDialog", {"Play", "Sudoku"});
  sdk->context.poll();
  EXPECT_TRUE(links.opened().empty());
  auto outcomes = events(*sdk);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].type, SocialEvent::DIALOG_FAILED);
  EXPECT_EQ(outcomes[0].errorCode, "no_app_id");

  stand_in::FailingLinkOpener failing;
  auto offline = standIn(failing);
  offline->context.call("initFacebook", {kAppId});
  offline->context.call("showFacebookFeedDialog", {"Sudoku", "", "", "", kInviteLink, ""});
  // The opener recorded the link in open() and reports the failure only now; the context is polled
  // afterwards to pass it on.
  failing.poll();
  offline->context.poll();
  outcomes = events(*offline);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].type, SocialEvent::DIALOG_FAILED);
  EXPECT_EQ(outcomes[0].errorMessage, "the browser did not open the dialog");
  EXPECT_TRUE(log.has("[SocialSdkExtension] the browser did not open the feed dialog"));
}
