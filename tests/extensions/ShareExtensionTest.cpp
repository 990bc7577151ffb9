/*
 * Runs a ShareExtension inside a real extension context and checks what reaches the clipboard, the
 * mail composer and the link opener. standIn() wires the fixture's recording services into a fresh
 * extension, context.call() starts a share, and turn() brings back the answer that ends in a
 * "sent" or "canceled" notice.
 */
#include <gtest/gtest.h>

#include "StandInContext.h"
#include "extensions/share/ShareExtension.h"
#include "platform/native/headless/RecordingClipboard.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/native/headless/RecordingMailComposer.h"
#include "platform/testing/LogCapture.h"

using extensions::ShareExtension;
using platform::native::RecordingClipboard;
using platform::native::RecordingLinkOpener;
using platform::native::RecordingMailComposer;
using stand_in::Notice;
using stand_in::StandInContext;

namespace {

const std::string kSubject = "Let's play Sudoku!";
const std::string kText = "Come play Sudoku with me. http://127.0.0.1:8080/site/share/sudoku";

class ShareExtensionTest : public testing::Test {
 protected:
  std::unique_ptr<StandInContext> standIn(platform::native::LinkOpener& opener) {
    return std::make_unique<StandInContext>(
        ShareExtension::EXTENSION_ID,
        std::make_unique<ShareExtension>(extensions::ShareExtensionDependencies{clipboard, mail, opener}));
  }
  // One turn of the main loop: the services' results, then the notices.
  void turn(StandInContext& standIn, platform::native::LinkOpener& opener) {
    // The services answer first, so the notices their answers raise are there for context.poll()
    // to hand to the listener in the same turn.
    opener.poll();
    mail.poll();
    standIn.context.poll();
  }

  // The tests keep their contexts in local variables, so each extension is destroyed before the
  // fixture services it was given.
  platform::testing::LogCapture log{platform::log::Level::Info};
  RecordingClipboard clipboard;
  RecordingMailComposer mail;
  RecordingLinkOpener links;
};

const Notice kSent{"sent", "status"};
const Notice kCanceled{"canceled", "status"};

}  // namespace

TEST_F(ShareExtensionTest, GenericShareCopiesTheTextsAndOpensTheMailComposer) {
  // Both rounds share one log, so the round that must not show the failure line has to run first.
  for (const bool composerOpens : {true, false}) {
    SCOPED_TRACE(composerOpens ? "composer opens" : "no mail program");
    mail.setOpens(composerOpens);
    auto share = standIn(links);
    share->context.call("genericShare", {kSubject, kText, ""});
    EXPECT_TRUE(share->notices.empty()) << "reported once the composer answered";
    turn(*share, links);

    EXPECT_EQ(clipboard.text(), kSubject + "\n" + kText);
    ASSERT_FALSE(mail.mails().empty());
    EXPECT_EQ(mail.mails().back(), (RecordingMailComposer::Mail{kSubject, kText}));
    EXPECT_EQ(share->notices, std::vector<Notice>{composerOpens ? kSent : kCanceled});
    EXPECT_EQ(log.has("[ShareExtension] the mail composer did not open; the share counts as canceled"), !composerOpens);
    EXPECT_TRUE(links.opened().empty());
  }
}

TEST_F(ShareExtensionTest, SmsShareOpensAnSmsLinkWithTheTextEncodedWhenTheSystemTakesThem) {
  auto share = standIn(links);
  share->context.call("smsShare", {"Play Sudoku & win? http://x.example/site/share/sudoku"});
  turn(*share, links);
  // Each reserved character is percent-encoded: a space becomes %20, "&" %26, "?" %3F, ":" %3A and
  // "/" %2F. A bare "&" would end the body value early.
  EXPECT_EQ(links.opened(),
            std::vector<std::string>{
                "sms:?body=Play%20Sudoku%20%26%20win%3F%20http%3A%2F%2Fx.example%2Fsite%2Fshare%2Fsudoku"});
  EXPECT_EQ(share->notices, std::vector<Notice>{kSent});
  EXPECT_TRUE(mail.mails().empty());
  EXPECT_TRUE(clipboard.history().empty());
}

TEST_F(ShareExtensionTest, SmsShareWithoutAProgramOrWithAFailingOneIsCanceled) {
  links.setHandledSchemes({"market"});
  auto share = standIn(links);
  share->context.call("smsShare", {kText});
  turn(*share, links);
  EXPECT_TRUE(links.opened().empty());
  EXPECT_EQ(share->notices, std::vector<Notice>{kCanceled});
  EXPECT_TRUE(log.has("[ShareExtension] no program for sms links on this system; the share counts as canceled"));

  // This opener claims a handler for every scheme, so the share gets as far as open() and fails
  // only when poll() answers false. The notice is the same as above; the log line tells the two
  // cases apart.
  stand_in::FailingLinkOpener failing;
  auto broken = standIn(failing);
  broken->context.call("smsShare", {kText});
  turn(*broken, failing);
  EXPECT_EQ(failing.opened.size(), 1u);
  EXPECT_EQ(broken->notices, std::vector<Notice>{kCanceled});
  EXPECT_TRUE(log.has("[ShareExtension] the message program did not open; the share counts as canceled"));
}

TEST_F(ShareExtensionTest, AnUnknownFunctionAnswersNothingAndAClosedContextHearsNoLateResult) {
  auto share = standIn(links);
  EXPECT_TRUE(share->context.call("shareToMars", {kText}).is_null());
  share->context.call("genericShare", {kSubject, kText, ""});
  // The mail's answer is still pending here. The composer belongs to the fixture and outlives both
  // the context and the extension.
  share->context.dispose();
  share.reset();
  // The composer answers after the extension and its context are gone; the sanitizer build
  // catches an answer reaching either.
  mail.poll();
  EXPECT_EQ(mail.mails().size(), 1u);
}
