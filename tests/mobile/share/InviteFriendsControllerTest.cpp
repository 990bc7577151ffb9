// The invite popup on the headless host, with recording native sides for the share extension and
// the social SDK: what each row hands them, the keys, the layout and the Facebook sign-in rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/share/InviteFriendsController.h"
#include "mobile/share/ShareMessage.h"
#include "mobile/social/SocialSdk.h"
#include "mobile/text/TextSceneFixture.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/scene/Stage.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestHost.h"
#include "platform/text/TextRenderer.h"

using mobile::share::InviteFriendsController;
using mobile::share::InviteServices;
using platform::native::DeviceFacts;
using platform::native::ExtensionRegistry;

namespace {

// Passed as the web server while the static server stays empty, so the share links and the image
// links expected below both start with it.
constexpr const char* kServer = "http://127.0.0.1:8080";

// One call as the native side received it. The arguments stay JSON values, so a test can compare
// them directly with plain strings.
struct Call {
  std::string function;
  std::vector<nlohmann::json> args;
};

// A native side that records its calls and answers from a table; the social one can also raise
// a sign-in outcome when asked to sign in.
class RecordingNative final : public platform::native::NativeExtension {
 public:
  // Shared between the test and the extension, so a test can read the calls and change the answers
  // while the extension is in use, and the record does not depend on the extension's lifetime.
  struct Record {
    std::vector<Call> calls;
    std::map<std::string, nlohmann::json> answers;
    // Raised when "authenticateWithFacebook" is called (empty: nothing).
    std::string signInOutcome;

    // Copies the matching calls in the order they came in, so the result does not change when more
    // calls are recorded later.
    std::vector<Call> callsOf(const std::string& function) const {
      std::vector<Call> found;
      for (const auto& call : calls) {
        if (call.function == function) found.push_back(call);
      }
      return found;
    }
  };

  explicit RecordingNative(std::shared_ptr<Record> record) : _record(std::move(record)) {}

  // Records the call, then raises the sign-in outcome, then answers. The outcome is dispatched
  // before the answer goes back, but listeners hear it at the next ExtensionRegistry::poll(),
  // which the sign-in tests rely on.
  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override {
    _record->calls.push_back({function, args});
    // The outcome is looked up at the moment of the call, so a test can change it between two taps
    // to make the second attempt end differently.
    if (function == "authenticateWithFacebook" && !_record->signInOutcome.empty()) {
      context.dispatchStatus(_record->signInOutcome, R"({"errorCode":"","errorMessage":""})");
    }
    const auto answer = _record->answers.find(function);
    // A function without an entry in the table answers true, so a test has to set an answer for
    // the cases where true would be wrong.
    return answer == _record->answers.end() ? nlohmann::json(true) : answer->second;
  }

 private:
  std::shared_ptr<Record> _record;
};

// The factory captures the record, so an extension created later under this id writes to the
// record the test already holds. Call it before anything asks the registry for that id.
std::shared_ptr<RecordingNative::Record> registerRecording(const std::string& id) {
  auto record = std::make_shared<RecordingNative::Record>();
  ExtensionRegistry::add(id, [record](const std::string&) { return std::make_unique<RecordingNative>(record); });
  return record;
}

// Facts not set here keep their defaults; isDebugBuild is set separately by the test that needs
// it.
DeviceFacts deviceOf(const std::string& manufacturer, int width, int height) {
  DeviceFacts facts;
  facts.manufacturer = manufacturer;
  facts.screenWidth = width;
  facts.screenHeight = height;
  facts.dpi = 320;
  return facts;
}

// The screen size here is separate from the stage size given to open(): the iPad of 1620 x 2160 is
// tested on the default stage of 640 x 960.
const DeviceFacts kAndroidPhone = deviceOf("Android Linux", 1080, 1920);
const DeviceFacts kIpad = deviceOf("Apple iOS", 1620, 2160);
const DeviceFacts kDesktop = deviceOf("Linux", 540, 960);

// The initialisers run in declaration order: smsMsg is built from facebookMsg and genericMsg
// copies smsMsg, so facebookMsg has to stay above them. Changing facebookMsg on a finished object
// does not change the other two.
struct Texts {
  std::string title = "Share", sms = "Message", others = "Other";
  std::string facebookMsg = "Come play Sudoku with me. I love playing on my smartphone and tablet!";
  std::string smsMsg = facebookMsg + " http://127.0.0.1:8080/site/share/sudoku";
  std::string subject = "Let's play Sudoku!";
  std::string genericMsg = smsMsg;
};

// The text fixture's shared renderer and language; each test makes its own stage in open().
class InviteFriendsTest : public textscene::TextSceneTest {
 protected:
  // The recorders have to be registered before open() creates the social SDK and the controller,
  // or the calls would not reach them.
  void SetUp() override {
    TextSceneTest::SetUp();
    share = registerRecording(mobile::share::ShareMessage::EXTENSION_ID);
    social = registerRecording(mobile::social::SocialSdk::EXTENSION_ID);
    // Signed in by default, so the Facebook row goes straight to the dialog. The sign-in tests set
    // this to false before they call open().
    social->answers["isFacebookAuthenticated"] = true;
  }

  // The controller goes first, because it was built on the host's app and juggler and on the
  // fixture's renderer. Then the shared SDK objects and the registry are emptied, so the next
  // SetUp() can register new recorders. Several tests call this by hand inside a loop, so it has
  // to leave a state from which SetUp() can start again.
  void TearDown() override {
    controller.reset();
    mobile::share::ShareMessage::releaseInstance();
    mobile::social::SocialSdk::dispose();
    ExtensionRegistry::clear();
    mobile::util::DeviceInfo::init(DeviceFacts{});
    TextSceneTest::TearDown();
  }

  // The popup as the lobby builds it, on a stage of the given size, for the given device.
  void open(const DeviceFacts& device = kAndroidPhone, int stageWidth = 640, int stageHeight = 960,
            const Texts& texts = Texts{}) {
    // DeviceInfo and the controller's services get the same facts, and DeviceInfo has them before
    // the host, the SDK and the popup are made.
    mobile::util::DeviceInfo::init(device);
    host.reset();  // the fixture's default stage gives way to this one
    host = std::make_unique<platform::testing::TestHost>(stageWidth, stageHeight);
    // The start-up's use of the social SDK.
    mobile::social::SocialSdk::create();
    mobile::social::SocialSdk::initFacebook("123456789012345");
    // The last two fields are the web server and the static server.
    controller = std::make_unique<InviteFriendsController>(
        InviteServices{host->app(), host->app().juggler(), appDirectory, *renderer, device, kServer, ""});
    controller->init(1, "Sudoku Tolvinar", texts.title, texts.sms, texts.others, "123456789012345", texts.facebookMsg,
                     texts.smsMsg, texts.subject, texts.genericMsg, "Bitstream Cyberbit");
    controller->showPopup();
    // Lets the fade-in run before a test measures or taps the popup.
    host->advance(0.5);
  }

  // Taps the middle of a display object, as the player would.
  void tapOn(const platform::scene::DisplayObject& object) {
    // The bounds are in stage coordinates, while tap() takes its point before the design scale is
    // applied, hence the division. At a scale of 2, bounds with x 100 and width 50 give a tap at
    // 125 / 2 = 62.5.
    const auto bounds = object.getBounds(&host->stage());
    const double scale = host->designScale();
    host->tap((bounds.x + bounds.width / 2) / scale, (bounds.y + bounds.height / 2) / scale);
    // Delivers the notices raised during the tap, so their listeners have run by the time this
    // returns. A test that must look between a tap and its notices cannot use tapOn().
    platform::native::ExtensionRegistry::poll();
  }

  platform::Rect boundsOf(const platform::scene::DisplayObject& object) const {
    return object.getBounds(&host->stage());
  }

  platform::io::AppDirectory appDirectory{SUDOKU_ASSET_DIR};
  std::shared_ptr<RecordingNative::Record> share, social;
  // Declared after appDirectory, which it is given, so it is also destroyed before it.
  std::unique_ptr<InviteFriendsController> controller;
};

// What one tap on a row should cause. staysOpen is the state of the popup right after the tap, and
// extension names the recorder that should have received the call.
struct RowCase {
  int row;
  const char* extension;  // "share" or "social"
  const char* function;
  std::vector<std::string> args;
  bool staysOpen;
  const char* logLine;
};

}  // namespace

// Each row gets a popup of its own, because the last one closes it. Texts is created with the same
// defaults that open() uses, so the expected arguments and the popup's texts agree.
TEST_F(InviteFriendsTest, EachRowHandsItsChannelTheLobbysTexts) {
  const Texts texts;
  const RowCase cases[] = {
      {0,
       "social",
       "showFacebookRequestDialog",
       {texts.facebookMsg, "Sudoku Tolvinar"},
       true,
       "[InviteFriendsController] Facebook Clicked"},
      {1, "share", "smsShare", {texts.smsMsg}, true, "[InviteFriendsController] SMS clicked"},
      {2,
       "share",
       "genericShare",
       {texts.subject, texts.genericMsg, ""},
       false,
       "[InviteFriendsController] Others Clicked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    open();
    // Starts after open(), so the expected line must come from the tap and not from building the
    // popup.
    platform::testing::LogCapture log{platform::log::Level::Info};
    tapOn(*controller->rowButton(c.row));

    // The table holds the recorder's name and not a pointer, because SetUp() at the end of each
    // pass replaces both recorders.
    const auto& record = std::string(c.extension) == "share" ? share : social;
    const auto calls = record->callsOf(c.function);
    ASSERT_EQ(calls.size(), 1u);
    // The counts have to match before the loop below uses the same index for both lists.
    ASSERT_EQ(calls[0].args.size(), c.args.size());
    for (std::size_t i = 0; i < c.args.size(); ++i) EXPECT_EQ(calls[0].args[i], c.args[i]) << i;
    EXPECT_EQ(controller->isShowing(), c.staysOpen);
    EXPECT_TRUE(log.has(c.logLine));
    // A fresh fixture for the next case, so the calls of one row do not count for another. The
    // loop ends with SetUp() because the test framework runs TearDown() once more after the test
    // body.
    TearDown();
    SetUp();
  }
}

TEST_F(InviteFriendsTest, TheCloseButtonClosesThePopupAndItShowsAgainLater) {
  open();
  ASSERT_TRUE(controller->isShowing());
  tapOn(*controller->closeButton());
  EXPECT_FALSE(controller->isShowing());
  EXPECT_TRUE(share->calls.empty());

  controller->showPopup();
  EXPECT_TRUE(controller->isShowing());
  // Showing again restarts the fade from nothing, although the popup had been fully visible before
  // it was closed.
  EXPECT_EQ(controller->popupRoot()->alpha(), 0);
  host->advance(InviteFriendsController::FADE_SECONDS / 2);
  // The wide range shows that the fade is under way without fixing its curve.
  EXPECT_GT(controller->popupRoot()->alpha(), 0.2);
  EXPECT_LT(controller->popupRoot()->alpha(), 0.8);
  // Half a fade and a whole one make 1.5 fade lengths, so this runs past the end; the alpha has to
  // stop at exactly 1.
  host->advance(InviteFriendsController::FADE_SECONDS);
  EXPECT_EQ(controller->popupRoot()->alpha(), 1);
  // On top of everything added before it.
  EXPECT_EQ(host->stage().childAt(host->stage().numChildren() - 1), controller->popupRoot());
}

TEST_F(InviteFriendsTest, BackAndMenuCloseThePopupAndReachNoOtherListener) {
  for (const auto key : {platform::app::Key::Back, platform::app::Key::Menu}) {
    open();
    // This listener is added after the popup is open, so it comes behind the popup's own handling.
    // A count of 0 after the first press shows that the popup stopped the key from travelling on.
    int heard = 0;
    host->app().addEventListener(platform::app::KeyboardEvent::KEY_DOWN, [&](platform::scene::Event& event) {
      ++heard;
      // Cancels the key's default action, as a screen that handles the key itself would.
      static_cast<platform::app::KeyboardEvent&>(event).preventDefault();
    });
    EXPECT_TRUE(host->pressKey(key));
    EXPECT_FALSE(controller->isShowing());
    EXPECT_EQ(heard, 0);
    // Back closes the popup without also asking the app to quit.
    EXPECT_FALSE(host->app().quitRequested());

    // With the popup closed the key goes on to the screens.
    EXPECT_TRUE(host->pressKey(key));
    EXPECT_EQ(heard, 1);
    TearDown();
    SetUp();
  }
}

// A stage higher than wide gives the popup 0.9 of the width and 0.45 of the height; otherwise it
// takes 0.7 of both, and the square case belongs to the second group. So 640 x 960 gives a sheet
// of 576 x 432, 960 x 640 gives 672 x 448 and 800 x 800 gives 560 x 560.
TEST_F(InviteFriendsTest, ThePopupTakesItsShareOfTheStageInEitherOrientation) {
  struct Case {
    int stageWidth, stageHeight;
    double widthShare, heightShare;
  };
  for (const Case c : {Case{640, 960, 0.9, 0.45}, Case{960, 640, 0.7, 0.7}, Case{800, 800, 0.7, 0.7}}) {
    SCOPED_TRACE(std::to_string(c.stageWidth) + "x" + std::to_string(c.stageHeight));
    open(kAndroidPhone, c.stageWidth, c.stageHeight);
    const auto sheet = boundsOf(*controller->background());
    EXPECT_NEAR(sheet.width, c.stageWidth * c.widthShare, 0.5);
    EXPECT_NEAR(sheet.height, c.stageHeight * c.heightShare, 0.5);
    EXPECT_NEAR(sheet.x + sheet.width / 2, c.stageWidth / 2.0, 0.5);
    EXPECT_NEAR(sheet.y + sheet.height / 2, c.stageHeight / 2.0, 0.5);
    // The overlay covers the whole stage.
    const auto overlay = boundsOf(*controller->popupRoot()->childAt(0));
    // The overlay is child 0 of the popup, so it is drawn beneath the children added after it.
    EXPECT_EQ(overlay.width, c.stageWidth);
    EXPECT_EQ(overlay.height, c.stageHeight);

    // The rows lie one under the other below the title fifth, each a quarter high, full width.
    for (int row = 0; row < 3; ++row) {
      // On 640 x 960 the sheet starts at y 264 and is 432 high. The title takes 86.4, so the rows
      // start at 350.4, 458.4 and 566.4, each 108 high. The last ends at 674.4, which leaves 21.6,
      // a twentieth of the sheet, free at the bottom.
      const auto button = boundsOf(*controller->rowButton(row));
      EXPECT_NEAR(button.x, sheet.x, 0.5);
      EXPECT_NEAR(button.width, sheet.width, 0.5);
      EXPECT_NEAR(button.y, sheet.y + sheet.height / 5 + row * sheet.height / 4, 0.5);
      EXPECT_NEAR(button.height, sheet.height / 4, 0.5);
      const auto icon = boundsOf(*controller->rowIcon(row));
      // The icon is centred in the left quarter of the row: on a sheet 576 wide its middle lies 72
      // from the left edge, and the label starts at 144.
      EXPECT_NEAR(icon.x + icon.width / 2, sheet.x + sheet.width / 8, 0.5);
      EXPECT_NEAR(icon.y + icon.height / 2, button.y + button.height / 2, 0.5);
      // x() is relative to the label's parent and not to the stage, so the sheet's own x is not
      // added here.
      EXPECT_NEAR(controller->rowLabel(row)->x(), sheet.width / 4, 0.5);
    }
    const auto close = boundsOf(*controller->closeButton());
    EXPECT_NEAR(close.x + close.width, sheet.x + sheet.width, 0.5);
    EXPECT_NEAR(close.y, sheet.y, 0.5);
    TearDown();
    SetUp();
  }
}

TEST_F(InviteFriendsTest, OnAnIpadTheMessageRowIsFadedAndStillWorks) {
  // Pointers, so that comparing addresses tells which device this pass uses.
  for (const auto* device : {&kIpad, &kAndroidPhone}) {
    const bool ipad = device == &kIpad;
    SCOPED_TRACE(ipad ? "iPad" : "Android phone");
    open(*device);
    EXPECT_EQ(controller->rowIcon(1)->alpha(), ipad ? 0.1 : 1);
    EXPECT_EQ(controller->rowLabel(1)->alpha(), ipad ? 0.25 : 1);
    for (int row : {0, 2}) {
      EXPECT_EQ(controller->rowIcon(row)->alpha(), 1);
      EXPECT_EQ(controller->rowLabel(row)->alpha(), 1);
    }
    // The fading changes only the look: the tap hands the message to the share extension once on
    // both devices.
    tapOn(*controller->rowButton(1));
    EXPECT_EQ(share->callsOf("smsShare").size(), 1u);
    TearDown();
    SetUp();
  }
}

// The recorder goes on answering that nobody is signed in, even after the "loggedIn" notice. The
// dialog therefore has to come from the notice itself and not from asking again.
TEST_F(InviteFriendsTest, NotSignedInTheFacebookRowSignsInThenShowsTheDialogOnce) {
  social->answers["isFacebookAuthenticated"] = false;
  open();
  // Two taps while the sign-in runs: one sign-in answer, one dialog.
  tapOn(*controller->rowButton(0));
  // Set after the first tap, so that tap starts a sign-in which gets no answer yet, and the second
  // one raises the single answer.
  social->signInOutcome = "loggedIn";
  // Dispatched directly and not through tapOn(), which would poll at once and leave no moment to
  // check that the dialog is still waiting.
  controller->rowButton(0)->dispatchEventWith(platform::scene::events::TRIGGERED, true);
  EXPECT_TRUE(social->callsOf("showFacebookRequestDialog").empty()) << "the dialog waits for the sign-in";
  ExtensionRegistry::poll();

  // Both taps ask for a sign-in, but the single answer opens a single dialog.
  EXPECT_EQ(social->callsOf("authenticateWithFacebook").size(), 2u);
  EXPECT_EQ(social->callsOf("showFacebookRequestDialog").size(), 1u);
  // A later sign-in notice (the next session, say) shows nothing more.
  social->signInOutcome = "";
  mobile::social::SocialSdk::authenticateWithFacebook();
  ExtensionRegistry::poll();
  EXPECT_EQ(social->callsOf("showFacebookRequestDialog").size(), 1u);
}

TEST_F(InviteFriendsTest, AFailedOrCancelledSignInEndsTheAttemptAndTheNextTapTriesAgain) {
  for (const char* outcome : {"loginFailed", "loginCanceled"}) {
    SCOPED_TRACE(outcome);
    social->answers["isFacebookAuthenticated"] = false;
    social->signInOutcome = outcome;
    open();
    // tapOn() polls, so the failure or cancellation has already reached its listeners when it
    // returns and the attempt is over.
    tapOn(*controller->rowButton(0));
    // A sign-in reported afterwards belongs to no attempt.
    social->signInOutcome = "loggedIn";
    mobile::social::SocialSdk::authenticateWithFacebook();
    ExtensionRegistry::poll();
    EXPECT_TRUE(social->callsOf("showFacebookRequestDialog").empty());

    // The recorder still raises "loggedIn", so this second attempt succeeds and shows the dialog.
    tapOn(*controller->rowButton(0));
    ExtensionRegistry::poll();
    // Three requests: the first tap, the direct call and the second tap. Only the last one belongs
    // to an attempt that ends in a dialog.
    EXPECT_EQ(social->callsOf("authenticateWithFacebook").size(), 3u);
    EXPECT_EQ(social->callsOf("showFacebookRequestDialog").size(), 1u);
    TearDown();
    SetUp();
  }
}

TEST_F(InviteFriendsTest, FacebookOutcomesAreLoggedAndDialogDetailsOnlyInDebugBuilds) {
  for (const bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug build" : "release build");
    // A copy, because the shared phone facts are const and the debug flag differs between the
    // passes.
    DeviceFacts device = kAndroidPhone;
    device.isDebugBuild = debug;
    open(device);
    platform::testing::LogCapture log{platform::log::Level::Info};
    ASSERT_TRUE(mobile::social::SocialSdk::isCreated());
    // Raised as the SDK raises them, through a call the recording side answers with a notice.
    social->signInOutcome = "dialogFinished";
    mobile::social::SocialSdk::authenticateWithFacebook();
    ExtensionRegistry::poll();
    EXPECT_TRUE(log.has("[FacebookShare] SHARE - FACEBOOK::  //// "));
    // One comparison covers both builds: the line has to be there in the debug build and missing
    // in the release build, while the line checked before it appears in both.
    EXPECT_EQ(log.has("[FacebookShare] Successfully invited friends dialog:null"), debug);
    TearDown();
    SetUp();
  }
}

TEST_F(InviteFriendsTest, OnADesktopTheMessageAndOtherRowsDoNothing) {
  open(kDesktop);
  platform::testing::LogCapture log{platform::log::Level::Info};
  // The message row comes first because it leaves the popup open; the other row closes it, so the
  // order cannot be turned round.
  tapOn(*controller->rowButton(1));
  EXPECT_TRUE(controller->isShowing());
  tapOn(*controller->rowButton(2));
  EXPECT_TRUE(share->callsOf("smsShare").empty());
  EXPECT_TRUE(share->callsOf("genericShare").empty());
  EXPECT_TRUE(log.has("[SMSShare] no message composer on this device"));
  EXPECT_TRUE(log.has("[GenericShare] no share sheet on this device"));
  EXPECT_FALSE(controller->isShowing()) << "Other closes the popup all the same";
}

TEST_F(InviteFriendsTest, AfterDisposeTheRowsReachNoChannel) {
  open();
  controller->dispose();
  // The buttons can still be reached after dispose(), so these taps test that the rows no longer
  // lead anywhere.
  tapOn(*controller->rowButton(0));
  tapOn(*controller->rowButton(1));
  EXPECT_TRUE(share->calls.empty());
  // Only the dialog is checked here, because open() itself uses the social SDK and may already
  // have left calls on this record.
  EXPECT_TRUE(social->callsOf("showFacebookRequestDialog").empty());
}

TEST_F(InviteFriendsTest, LinksOfTheSharingServiceFollowTheServers) {
  open();
  EXPECT_EQ(controller->getInviteLink("sudoku"), "http://127.0.0.1:8080/site/share/sudoku");
  // The static server is empty here, so the image link falls back to the web server.
  EXPECT_EQ(controller->getImageURL("SUDOKU"), "http://127.0.0.1:8080/img/icons/apps/SUDOKU.png");

  struct Case {
    const char* web;
    const char* statics;
    const char* invite;
    const char* image;
  };
  // Without servers both links are empty. A static server alone gives an image link but no invite
  // link, so the fallback does not work in that direction. A slash at the end of a server address
  // is not doubled in the link.
  const Case cases[] = {
      {"", "", "", ""},
      {"", "http://static.example", "", "http://static.example/img/icons/apps/SUDOKU.png"},
      {"http://web.example/", "http://static.example/", "http://web.example/site/share/sudoku",
       "http://static.example/img/icons/apps/SUDOKU.png"},
  };
  for (const auto& c : cases) {
    // Built without init(), which shows that the links depend on the servers alone and not on the
    // popup's texts.
    InviteFriendsController other(
        InviteServices{host->app(), host->app().juggler(), appDirectory, *renderer, kAndroidPhone, c.web, c.statics});
    EXPECT_EQ(other.getInviteLink("sudoku"), c.invite) << c.web;
    EXPECT_EQ(other.getImageURL("SUDOKU"), c.image) << c.statics;
  }
  // A name that is no plain word stays inside its path segment.
  EXPECT_EQ(controller->getInviteLink("a/../b"), "http://127.0.0.1:8080/site/share/a%2F..%2Fb");
}

// The first name goes into the share page link and the second into the icon link. The language
// "en" does not appear among the dialog's arguments.
TEST_F(InviteFriendsTest, FeedShareShowsTheFeedDialogWithTheSharePageAndIcon) {
  open();
  controller->feedShare("sudoku", "SUDOKU", "en", "Sudoku", "Play with me", "Free");
  const auto calls = social->callsOf("showFacebookFeedDialog");
  ASSERT_EQ(calls.size(), 1u);
  // The order is title, "Free", an empty text, the message, the link and the picture. Comparing
  // whole lists also checks that there are no further arguments.
  const std::vector<nlohmann::json> expected{"Sudoku",
                                             "Free",
                                             "",
                                             "Play with me",
                                             "http://127.0.0.1:8080/site/share/sudoku",
                                             "http://127.0.0.1:8080/img/icons/apps/SUDOKU.png"};
  EXPECT_EQ(calls[0].args, expected);
}

namespace {

// Pixels darker than the paper: the ink of the texts and icons.
int inkIn(const platform::Image& frame, const platform::Rect& area) {
  // The area is cut to whole pixels and to the frame: from x 10.7 to 20.2 it looks at pixels 10 to
  // 19, and an area outside the frame or with a negative height gives 0. A pixel counts when its
  // three channels are all below 90. Keep the area on the sheet, as a darkened background could
  // count as ink too.
  int ink = 0;
  for (int y = std::max(0, int(area.y)); y < std::min(frame.height, int(area.bottom())); ++y) {
    for (int x = std::max(0, int(area.x)); x < std::min(frame.width, int(area.right())); ++x) {
      const auto* p = frame.at(x, y);
      ink += p[0] < 90 && p[1] < 90 && p[2] < 90;
    }
  }
  return ink;
}

// The language goes to the LocaleManager and into the name of the saved picture; the texts go to
// the popup.
struct LanguageCase {
  const char* language;
  Texts texts;
};

}  // namespace

TEST_F(InviteFriendsTest, ThePopupFrameShowsEachTextInsideItsRow) {
  // Only the texts visible on the popup are replaced; the messages handed to the channels keep
  // their defaults.
  Texts arabic;
  arabic.title = "مشاركة";
  arabic.sms = "رسالة";
  arabic.others = "أخرى";
  for (const auto& c : {LanguageCase{"en", Texts{}}, LanguageCase{"ar", arabic}}) {
    SCOPED_TRACE(c.language);
    // Set before open(), so the popup is built in this language.
    mobile::locale::LocaleManager::setLanguage(c.language);
    open(kAndroidPhone, 640, 960, c.texts);
    const platform::Image frame = host->frame();
    const auto output =
        std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / ("invite-popup-" + std::string(c.language) + ".png");
    // Saved before the checks, so the picture is there to look at when one of them fails.
    host->saveFrame(output.string());

    const auto sheet = boundsOf(*controller->background());
    // The overlay darkens what lies outside the sheet; the sheet itself is paper.
    const auto* outside = frame.at(int(sheet.x) / 2, int(sheet.y) / 2);
    // The pixel lies halfway into the margin, at (16, 132) for a sheet that starts at (32, 264).
    // Its channels have to average below 140.
    EXPECT_LT(outside[0] + outside[1] + outside[2], 3 * 140);
    const auto* paper = frame.at(int(sheet.x + sheet.width * 0.9), int(sheet.y + sheet.height * 0.6));
    // This point is at about (550, 523), near the right end of the middle row, and its channels
    // have to average above 230.
    EXPECT_GT(paper[0] + paper[1] + paper[2], 3 * 230);

    // The title is centred in the top fifth; its line may be taller than the fifth, its ink is not.
    const auto titleArea = boundsOf(*controller->titleLabel()->image());
    EXPECT_NEAR(titleArea.y + titleArea.height / 2, sheet.y + sheet.height / 10, 1.0);
    const platform::Rect fifth{titleArea.x, sheet.y, titleArea.width, sheet.height / 5};
    EXPECT_GT(inkIn(frame, fifth), 50);
    const double fifthEnd = fifth.bottom();
    // Counts ink in the part of the title's line that reaches below the fifth. If the line ends
    // above that edge the height is negative and the count is 0.
    EXPECT_EQ(inkIn(frame, {titleArea.x, fifthEnd, titleArea.width, titleArea.bottom() - fifthEnd}), 0);
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE(row);
      const auto band = boundsOf(*controller->rowButton(row));
      const auto text = boundsOf(*controller->rowLabel(row)->image());
      // The left quarter belongs to the icon, so the text has to start to the right of it.
      EXPECT_GE(text.x, band.x + band.width / 4 - 0.5);
      EXPECT_LE(text.right(), band.right() + 0.5);
      EXPECT_GE(text.y, band.y);
      EXPECT_LE(text.bottom(), band.bottom());
      EXPECT_NEAR(text.y + text.height / 2, band.y + band.height / 2, 1.0);
      // Right bounds alone would also pass for an empty label; the dark pixels show that the text
      // was really drawn.
      EXPECT_GT(inkIn(frame, text), 50);
      const auto drawn = controller->rowLabel(row)->createRenderedBitmap();
      ASSERT_TRUE(drawn);
      EXPECT_EQ(drawn->unknownGlyphs, 0);
      // Even in Arabic the first row runs from left to right: its title is not among the texts
      // replaced above.
      EXPECT_EQ(drawn->rightToLeft, std::string(c.language) == "ar" && row > 0);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(InviteFriendsTest, ArabicRowTitlesAreDrawnWithJoinedLetters) {
  mobile::locale::LocaleManager::setLanguage("ar");
  Texts joined;
  joined.sms = "رسالة";
  // The same letters kept apart by zero-width non-joiners: every letter in its lone form.
  Texts apart;
  apart.sms = "ر\u200cس\u200cا\u200cل\u200cة";
  open(kAndroidPhone, 640, 960, joined);
  // Kept as a number, because the label goes away with the controller in TearDown().
  const double joinedWidth = controller->rowLabel(1)->createRenderedBitmap()->contentBounds.width;
  TearDown();
  SetUp();
  // Set again, because the fixture has been taken down and set up in between.
  mobile::locale::LocaleManager::setLanguage("ar");
  open(kAndroidPhone, 640, 960, apart);
  const double apartWidth = controller->rowLabel(1)->createRenderedBitmap()->contentBounds.width;
  // If the letters were not joined, both texts would use the same lone forms and come out about
  // equally wide. The margin of 4 keeps a small rounding difference from passing as joining.
  EXPECT_LT(joinedWidth, apartWidth - 4);
}
