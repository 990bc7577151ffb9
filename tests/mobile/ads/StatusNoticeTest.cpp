// Reading the native ad side's status notices: which ad, which event, and refusing what is not
// a notice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mobile/ads/ane/SmartAdEvent.h"
#include "mobile/ads/ane/StatusNotice.h"

namespace {

using mobile::ads::ane::AdKind;
using mobile::ads::ane::eventTypeForCallback;
using mobile::ads::ane::parseStatusNotice;
using mobile::ads::ane::SmartAdEvent;

// A notice arrives as two texts joined by underscores: the code holds origin and callback, the
// level holds ad id, view index and, for a failure, an error code. "banner_onFailedToReceiveAd"
// with "0_1_3" gives id 0, view index 1 and error code "3".
TEST(StatusNoticeTest, ReadsTheAdTheEventAndTheErrorCode) {
  struct Case {
    // The two inputs of the parser; the members below are what it must read from them.
    std::string code, level;
    AdKind kind;
    std::string origin, callback, eventType;
    std::int32_t id, viewIndex;
    // No value and an empty text are different results: "5_2" has no third piece and gives no
    // code, while "0_0_" has an empty one and gives "".
    std::optional<std::string> errorCode;
  };
  // Reading a number stops at the first character that does not fit, so "+12abc" is 12 and "-3.5"
  // is -3. Leading zeros do not make a number octal: "0010" is 10. The last row holds both ends of
  // the 32-bit range, which must still be accepted.
  const std::vector<Case> cases = {
      {"banner_onFailedToReceiveAd", "0_1_3", AdKind::Banner, "banner", "onFailedToReceiveAd", "failedToReceiveAd", 0,
       1, "3"},
      {"interstitial_onReceivedAd", "4_0", AdKind::Interstitial, "interstitial", "onReceivedAd", "receivedAd", 4, 0,
       std::nullopt},
      {"mediumRectAd_onNoFill", "2_7", AdKind::MediumRect, "mediumRectAd", "onNoFill", "noFill", 2, 7, std::nullopt},
      {"fullscreenAd_onPresentScreen", "1_0", AdKind::Fullscreen, "fullscreenAd", "onPresentScreen", "presentScreen", 1,
       0, std::nullopt},
      // Any origin other than the three names is a full-screen ad.
      {"whatever_onDismissScreen", "0_0", AdKind::Fullscreen, "whatever", "onDismissScreen", "dismissScreen", 0, 0,
       std::nullopt},
      {"_onLeaveApplication", "0_0", AdKind::Fullscreen, "", "onLeaveApplication", "leaveApplication", 0, 0,
       std::nullopt},
      // The code splits at its first separator only.
      {"banner_on_Odd_Name", "3_1", AdKind::Banner, "banner", "on_Odd_Name", "on_Odd_Name", 3, 1, std::nullopt},
      // The error code is a text, the third piece, whatever it holds.
      {"interstitial_onFailedToReceiveAd", "0_0_-12x_9", AdKind::Interstitial, "interstitial", "onFailedToReceiveAd",
       "failedToReceiveAd", 0, 0, "-12x"},
      {"banner_onFailedToReceiveAd", "0_0_", AdKind::Banner, "banner", "onFailedToReceiveAd", "failedToReceiveAd", 0, 0,
       ""},
      {"banner_onFailedToReceiveAd", "5_2", AdKind::Banner, "banner", "onFailedToReceiveAd", "failedToReceiveAd", 5, 2,
       std::nullopt},
      // Only a failure carries a code.
      {"banner_onNoFill", "0_1_3", AdKind::Banner, "banner", "onNoFill", "noFill", 0, 1, std::nullopt},
      // Integers are read from their leading digits, with a sign.
      {"banner_onReceivedAd", "+12abc_-3.5", AdKind::Banner, "banner", "onReceivedAd", "receivedAd", 12, -3,
       std::nullopt},
      {"banner_onReceivedAd", "-1_0", AdKind::Banner, "banner", "onReceivedAd", "receivedAd", -1, 0, std::nullopt},
      {"banner_onReceivedAd", "007_0010", AdKind::Banner, "banner", "onReceivedAd", "receivedAd", 7, 10, std::nullopt},
      {"banner_onReceivedAd", "2147483647_-2147483648", AdKind::Banner, "banner", "onReceivedAd", "receivedAd",
       2147483647, -2147483647 - 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code + " / " + c.level);
    std::string error;
    const auto notice = parseStatusNotice(c.code, c.level, error);
    // The checks below dereference the notice, so a refusal has to end the test here; the parser's
    // own reason is printed with it.
    ASSERT_TRUE(notice.has_value()) << error;
    EXPECT_EQ(notice->kind, c.kind);
    EXPECT_EQ(notice->origin, c.origin);
    EXPECT_EQ(notice->callback, c.callback);
    EXPECT_EQ(notice->eventType, c.eventType);
    EXPECT_EQ(notice->id, c.id);
    EXPECT_EQ(notice->viewIndex, c.viewIndex);
    EXPECT_EQ(notice->errorCode, c.errorCode);
  }
}

// A refusal has two parts: no notice is returned, and the error text says which piece was at
// fault. A number without digits is refused, not read as zero.
TEST(StatusNoticeTest, RefusesWhatIsNotANotice) {
  struct Case {
    // A piece of text the error must contain, not the whole message, so the wording around it may
    // change.
    std::string code, level, errorMentions;
  };
  // 2147483648 and -2147483649 lie one step outside the 32-bit range and are refused rather than
  // wrapped or clamped. The row with "_1_3" shows that an empty first piece is not skipped: the 1
  // does not move up to become the id.
  const std::vector<Case> cases = {
      {"bannerOnReceivedAd", "0_0", "bannerOnReceivedAd"},
      {"", "0_0", "callback"},
      {"banner_onReceivedAd", "", "identifier"},
      {"banner_onReceivedAd", "x_0", "x_0"},
      {"banner_onReceivedAd", "-_0", "identifier"},
      {"banner_onReceivedAd", "0", "view index"},
      {"banner_onReceivedAd", "0_", "view index"},
      {"banner_onReceivedAd", "0_+", "view index"},
      {"banner_onFailedToReceiveAd", "_1_3", "identifier"},
      {"banner_onReceivedAd", "2147483648_0", "identifier"},
      {"banner_onReceivedAd", "-2147483649_0", "identifier"},
      {"banner_onReceivedAd", "0_99999999999999999999999", "view index"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code + " / " + c.level);
    std::string error;
    EXPECT_FALSE(parseStatusNotice(c.code, c.level, error).has_value());
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
  }
}

// Known callbacks map to the event constants. A name outside the table comes back unchanged,
// including one that already is an event type, such as "receivedAd", and the empty text.
TEST(StatusNoticeTest, NamesTheEventOfEachCallback) {
  const std::vector<std::pair<std::string, std::string>> table = {
      {"onReceivedAd", SmartAdEvent::RECEIVED_AD},
      {"onFailedToReceiveAd", SmartAdEvent::FAILED_TO_RECEIVE_AD},
      {"onPresentScreen", SmartAdEvent::PRESENT_SCREEN},
      {"onLeaveApplication", SmartAdEvent::LEAVE_APPLICATION},
      {"onDismissScreen", SmartAdEvent::DISMISS_SCREEN},
      {"onNoFill", SmartAdEvent::NO_FILL},
      {"onAdExpired", "onAdExpired"},
      {"receivedAd", "receivedAd"},
      {"", ""},
  };
  for (const auto& [callback, type] : table) EXPECT_EQ(eventTypeForCallback(callback), type) << callback;
}

// The text form mixes "=" and ":" between its fields, and the comparison is exact, so tidying the
// format breaks this test.
TEST(SmartAdEventTest, TextFormShowsEveryField) {
  const SmartAdEvent failed(SmartAdEvent::FAILED_TO_RECEIVE_AD, 3, 1, "2");
  EXPECT_EQ(failed.toString(), "[SmartAdEvent type=failedToReceiveAd, adIdentifier=3, adViewIndex: 1, errorCode: 2]");
  // Without the fourth argument the event has no error code, which the text form writes as null.
  const SmartAdEvent received(SmartAdEvent::RECEIVED_AD, 0, -4);
  EXPECT_EQ(received.toString(), "[SmartAdEvent type=receivedAd, adIdentifier=0, adViewIndex: -4, errorCode: null]");
  EXPECT_FALSE(received.bubbles());
}

}  // namespace
