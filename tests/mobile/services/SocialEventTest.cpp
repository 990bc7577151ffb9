/*
 * Checks how deep the JSON details of a social notice may be nested before they are no longer
 * read. Moderate nesting is parsed into the event's fields; extreme nesting leaves them empty and
 * hands over the raw text as the error message.
 */
#include <gtest/gtest.h>

#include <string>

#include "mobile/social/SocialEvent.h"
#include "platform/testing/LogCapture.h"

using mobile::social::SocialEvent;

namespace {

// Wraps the text in brackets: nested(3, "7") gives [[[7]]].
std::string nested(int depth, const std::string& inside) {
  return std::string(depth, '[') + inside + std::string(depth, ']');
}

}  // namespace

TEST(SocialEventTest, DetailsNestedAFewLevelsAreRead) {
  const SocialEvent event =
      SocialEvent::fromNotice(SocialEvent::DIALOG_FAILED,
                              R"({"errorCode":)" + nested(3, "7") + R"(,"data":{"to":)" + nested(20, "\"1\"") + "}}");
  // An error code that is not a string is kept as its JSON text.
  EXPECT_EQ(event.errorCode, nested(3, "7"));
  EXPECT_TRUE(event.errorMessage.empty());
  EXPECT_EQ(event.data["to"].dump(), nested(20, "\"1\""));
}

TEST(SocialEventTest, DetailsNestedFarTooDeepArriveWholeAsTheMessage) {
  platform::testing::LogCapture log;
  // Deep enough to run out of stack when copied or written out.
  const std::string deep = nested(200000, "1");
  // The deep value sits once in the error code and once in the data, as either field could carry
  // it.
  for (const std::string& level : {R"({"errorCode":)" + deep + "}", R"({"data":)" + deep + "}"}) {
    const SocialEvent event = SocialEvent::fromNotice(SocialEvent::DIALOG_FAILED, level);
    EXPECT_EQ(event.type, SocialEvent::DIALOG_FAILED);
    EXPECT_EQ(event.errorMessage, level);
    EXPECT_TRUE(event.errorCode.empty());
    EXPECT_TRUE(event.data.is_null());
  }
  // One line for each of the two texts.
  EXPECT_EQ(log.countContaining("[SocialSdk] the details of 'dialogFailed' are not read (JSON nested deeper than"), 2);
}
