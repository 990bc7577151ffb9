/*
 * Table-driven checks of two text functions: one that turns bytes into valid UTF-8 and reports
 * whether it had to replace something, and one that raises text to capitals. Each case is a named
 * struct fed through one parameterised test, and its name becomes the test's suffix. Inputs are
 * written as raw byte escapes so that broken sequences can be expressed exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

using namespace platform::text;

namespace {

// The three bytes of U+FFFD, the replacement character, in UTF-8.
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
  // Starts as the opposite of the expected flag, so a call that leaves the flag untouched fails in
  // both the true and the false cases.
  bool replaced = !c.replaced;
  EXPECT_EQ(toValidUtf8(c.input, replaced), c.expected);
  EXPECT_EQ(replaced, c.replaced);
}

// One replacement stands for each bad byte, not each bad sequence: the two bytes left of a cut
// three-byte character give two. A NUL is replaced too, and its input needs the explicit length 3,
// since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Cases, ToValidUtf8,
                         testing::Values(Utf8Case{"Ascii", "New game", "New game", false},
                                         Utf8Case{"ArabicAndHan", "\xD8\xB3\xD9\x88 \xE6\x95\xB0",
                                                  "\xD8\xB3\xD9\x88 \xE6\x95\xB0", false},
                                         Utf8Case{"LoneContinuationByte", "a\x80z", "a" + FFFD + "z", true},
                                         Utf8Case{"InvalidLeadBytes", "\xFF\xFE", FFFD + FFFD, true},
                                         Utf8Case{"TruncatedAtEnd", "ok\xE6\x95", "ok" + FFFD + FFFD, true},
                                         Utf8Case{"EmbeddedNul", std::string("a\0b", 3), "a" + FFFD + "b", true},
                                         Utf8Case{"Overlong", "\xC0\xAF", FFFD + FFFD, true},
                                         Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD, true}),
                         [](const testing::TestParamInfo<Utf8Case>& param) { return param.param.name; });

struct UpperCase {
  const char* name;
  std::string input;
  std::string expected;
};

class ToUpper : public testing::TestWithParam<UpperCase> {};

TEST_P(ToUpper, RaisesLettersByUnicodesRulesAndOnlyAsciiInBrokenText) {
  EXPECT_EQ(toUpper(GetParam().input), GetParam().expected);
}

// Literals are split after some escapes because a hex escape takes in every hex digit that
// follows: the c of "chec" would otherwise join \xA9. In BrokenKeepsAccentedBytes the stray \xC3
// at the end makes the whole text count as broken, so the intact accented letter before it keeps
// its bytes and just the t is raised.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToUpper,
    testing::Values(UpperCase{"Empty", "", ""}, UpperCase{"Ascii", "crash in Lobby 2", "CRASH IN LOBBY 2"},
                    UpperCase{"AccentedLatin",
                              "\xC3\xA9"
                              "chec de l'atlas",
                              "\xC3\x89"
                              "CHEC DE L'ATLAS"},
                    UpperCase{"SharpSGrowsToTwoLetters",
                              "stra\xC3\x9F"
                              "e",
                              "STRASSE"},
                    UpperCase{"Greek", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB1", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x91"},
                    UpperCase{"DotlessIBecomesI", "\xC4\xB1", "I"},
                    UpperCase{"ArabicHasNoCase", "\xD8\xB3\xD9\x88", "\xD8\xB3\xD9\x88"},
                    UpperCase{"BrokenByteKept", "bad \xFF byte", "BAD \xFF BYTE"},
                    UpperCase{"BrokenKeepsAccentedBytes", "\xC3\xA9t\xC3", "\xC3\xA9T\xC3"},
                    UpperCase{"EmbeddedNul", std::string("a\0b", 3), std::string("A\0B", 3)}),
    [](const testing::TestParamInfo<UpperCase>& param) { return param.param.name; });

}  // namespace
