/*
 * Checks how a requested font name, the application's own families and a language become one
 * comma-separated list for font lookup. Most tests call familyListFor and compare the whole
 * string, so order and separators count as much as the names. The language cases run the same
 * check over a table of tags, and the last test asks the installed fonts themselves, so its result
 * depends on the machine.
 */
#include <gtest/gtest.h>

#include "platform/text/FontFamilies.h"

using namespace platform::text;

namespace {

// Must match the order and spelling of applicationFamilies() joined with a comma and a space.
// Changing that list means changing this string and the table below.
const std::string APPLICATION_LIST =
    "Noto Sans, Noto Sans Arabic, Noto Sans CJK JP, Noto Sans CJK KR, Noto Sans CJK SC";

TEST(FontFamilies, ApplicationFontNameAndEmptyNameMeanTheApplicationList) {
  const auto families = applicationFamilies();
  EXPECT_EQ(familyListFor("", families), APPLICATION_LIST);
  // The application's own font name is treated like an empty one: it does not appear in the
  // result, and its letter case does not matter.
  EXPECT_EQ(familyListFor("Bitstream Cyberbit", families), APPLICATION_LIST);
  EXPECT_EQ(familyListFor("bitstream CYBERBIT", families), APPLICATION_LIST);
}

TEST(FontFamilies, OtherNamesComeFirstWithTheApplicationListBehind) {
  EXPECT_EQ(familyListFor("DejaVu Serif", applicationFamilies()), "DejaVu Serif, " + APPLICATION_LIST);
  // With no families behind it the name stands alone, without a trailing separator.
  EXPECT_EQ(familyListFor("DejaVu Serif", {}), "DejaVu Serif");
}

struct RegionCase {
  const char* language;
  const char* expected;
};

class RegionalFamilyOrder : public testing::TestWithParam<RegionCase> {};

TEST_P(RegionalFamilyOrder, TheLanguagesCjkFamilyComesFirstAmongTheCjkFamilies) {
  EXPECT_EQ(familyListFor("", applicationFamilies(), GetParam().language), GetParam().expected);
}

// A language moves its own CJK family to the front of that group and leaves the rest in order. The
// part before the hyphen can be enough, as in "ko-KR", but "zh-TW" keeps the default order. "kok"
// guards against matching by the first two letters alone.
INSTANTIATE_TEST_SUITE_P(Languages, RegionalFamilyOrder,
                         testing::Values(RegionCase{"",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK JP, Noto Sans CJK KR, "
                                                    "Noto Sans CJK SC"},
                                         RegionCase{"ja",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK JP, Noto Sans CJK KR, "
                                                    "Noto Sans CJK SC"},
                                         RegionCase{"ko",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK KR, Noto Sans CJK JP, "
                                                    "Noto Sans CJK SC"},
                                         RegionCase{"ko-KR",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK KR, Noto Sans CJK JP, "
                                                    "Noto Sans CJK SC"},
                                         RegionCase{"zh",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK SC, Noto Sans CJK JP, "
                                                    "Noto Sans CJK KR"},
                                         RegionCase{"zh-Hans",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK SC, Noto Sans CJK JP, "
                                                    "Noto Sans CJK KR"},
                                         RegionCase{"zh-TW",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK JP, Noto Sans CJK KR, "
                                                    "Noto Sans CJK SC"},
                                         RegionCase{"kok",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK JP, Noto Sans CJK KR, "
                                                    "Noto Sans CJK SC"},
                                         RegionCase{"ar",
                                                    "Noto Sans, Noto Sans Arabic, Noto Sans CJK JP, Noto Sans CJK KR, "
                                                    "Noto Sans CJK SC"}),
                         [](const testing::TestParamInfo<RegionCase>& param) {
                           // Test names may hold only letters, digits and underscores and must not
                           // be empty, so the empty tag becomes "none" and the loop turns
                           // "zh-Hans" into "zh_Hans".
                           std::string name = *param.param.language ? param.param.language : "none";
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(FontFamilies, ARequestedFamilyStaysFirstWhateverTheLanguage) {
  // "ko" reorders the CJK families behind the requested one, while "Noto Sans" keeps its place
  // ahead of them.
  EXPECT_EQ(familyListFor("DejaVu Serif", {"Noto Sans", "Noto Sans CJK JP", "Noto Sans CJK KR"}, "ko"),
            "DejaVu Serif, Noto Sans, Noto Sans CJK KR, Noto Sans CJK JP");
}

TEST(FontFamilies, FontconfigReportsOnlyTheFamiliesItLacks) {
  // One name is expected to be installed and one is made up, so the check covers both reporting
  // and staying silent.
  EXPECT_EQ(missingFamilies({"Noto Sans", "No Such Family Qwx"}), (std::vector<std::string>{"No Such Family Qwx"}));
  // The packages the setup script installs carry the whole application list.
  EXPECT_TRUE(missingFamilies(applicationFamilies()).empty());
}

}  // namespace
