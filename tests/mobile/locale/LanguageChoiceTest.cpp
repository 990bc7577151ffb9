/*
 * Checks which language code a list of preferred tags leads to, and which codes count as left to
 * right, by calling both functions directly with no files or manager set up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/locale/LanguageChoice.h"
#include "mobile/locale/LocaleManager.h"

using mobile::locale::chooseLanguage;
using mobile::locale::LocaleManager;

namespace {

struct ChoiceCase {
  std::vector<std::string> preferred;
  const char* expected;
};

TEST(LanguageChoice, FollowsTheFirstTwoCharactersOfTheFirstEntry) {
  // A tag is cut to two characters before matching: "fil" becomes "fi", while "k" is too short and
  // gives "en". Later entries don't count, so {"cs-CZ", "de-DE"} gives "en", not "de".
  const ChoiceCase cases[] = {
      {{"pt-BR"}, "pt"},
      {{"pt-PT"}, "pt"},
      {{"zh-Hans"}, "zh"},
      {{"zh-TW"}, "zh"},
      {{"zh-Hant-HK"}, "zh"},
      {{"he"}, "en"},
      {{"el"}, "en"},
      {{"cs"}, "en"},
      {{"ar"}, "ar"},
      {{}, "en"},
      {{"en-US"}, "en"},
      {{"ja-JP", "en"}, "ja"},
      {{"cs-CZ", "de-DE"}, "en"},
      {{"de_AT"}, "de"},
      {{""}, "en"},
      {{"k"}, "en"},
      {{"fil"}, "fi"},
  };
  for (const auto& c : cases) {
    const std::string first = c.preferred.empty() ? "(none)" : c.preferred.front();
    EXPECT_EQ(chooseLanguage(c.preferred), c.expected) << "first preferred: " << first;
  }
}

TEST(LanguageChoice, EverySupportedCodeChoosesItself) {
  for (const auto code : mobile::locale::SUPPORTED_LANGUAGES) {
    // The suffix makes the match depend on the prefix, not on the whole tag.
    EXPECT_EQ(chooseLanguage({std::string(code) + "-XX"}), code);
  }
}

TEST(LayoutDirection, RightToLeftOnlyForArabicAndHebrew) {
  EXPECT_FALSE(LocaleManager::isLeftToRightLayout("ar"));
  EXPECT_FALSE(LocaleManager::isLeftToRightLayout("he"));
  for (const char* code : {"en", "pt", "ja", "fa", ""}) {
    EXPECT_TRUE(LocaleManager::isLeftToRightLayout(code)) << code;
  }
}

}  // namespace
