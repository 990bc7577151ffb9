#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

using namespace platform::text;

namespace {

const std::string FFFD = "\xEF\xBF\xBD";

struct Utf8Case {
  const char* name;
  std::string input;
  std::string expected;
  bool replaced;
};

class ToValidUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(ToValidUtf8, KeepsValidTextAndReplacesEachBadByte) {
  const Utf8Case& c = GetParam();
  bool replaced = !c.replaced;
  EXPECT_EQ(toValidUtf8(c.input, replaced), c.expected);
  EXPECT_EQ(replaced, c.replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToValidUtf8,
    testing::Values(
        Utf8Case{"Ascii", "New game", "New game", false},
        Utf8Case{"ArabicAndHan", "\xD8\xB3\xD9\x88 \xE6\x95\xB0", "\xD8\xB3\xD9\x88 \xE6\x95\xB0",
                 false},
        Utf8Case{"LoneContinuationByte", "a\x80z", "a" + FFFD + "z", true},
        Utf8Case{"InvalidLeadBytes", "\xFF\xFE", FFFD + FFFD, true},
        Utf8Case{"TruncatedAtEnd", "ok\xE6\x95", "ok" + FFFD + FFFD, true},
        Utf8Case{"EmbeddedNul", std::string("a\0b", 3), "a" + FFFD + "b", true},
        Utf8Case{"Overlong", "\xC0\xAF", FFFD + FFFD, true},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD, true}),
    [](const testing::TestParamInfo<Utf8Case>& param) { return param.param.name; });

}  // namespace
