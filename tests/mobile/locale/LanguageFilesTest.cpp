/*
 * Checks the shipped language files themselves, read from the asset directory and passed through
 * the same parser functions the tests import. English is the reference: one test holds it against
 * the list of keys the program reads, and the parameterized suite then holds the shipped languages
 * against English for keys and placeholders. A key missing from a translation is therefore found
 * by way of the English file. Separate tests cover the raw bytes of a file, the Arabic order of
 * time values and the UTF-8 checker that the byte test relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedAssets.h"
#include "mobile/locale/ResourceBundleParser.h"

using mobile::locale::parseResourceBundle;
using mobile::locale::placeholdersOf;
using mobile::locale::ResourceBundle;

namespace {

// Every key some screen, alert or start-up step asks for.
const std::vector<std::string> kKeysTheProgramReads = {"game.name",
                                                       "game.continue",
                                                       "game.backtomenu",
                                                       "game.play_again",
                                                       "game.loading",
                                                       "game.pause.title",
                                                       "game.subtitle",
                                                       "game.endgame.title",
                                                       "game.endgame.time",
                                                       "game.endgame.best_time",
                                                       "game.config.title",
                                                       "game.config.back",
                                                       "game.config.item1.label",
                                                       "game.config.item1.child1",
                                                       "game.config.item1.child2",
                                                       "game.config.item2.label",
                                                       "game.config.item2.child1",
                                                       "game.config.item3.label",
                                                       "game.config.item3.child1",
                                                       "game.config.item3.child3",
                                                       "game.config.on",
                                                       "game.config.off",
                                                       "game.level1",
                                                       "game.level2",
                                                       "game.level3",
                                                       "game.level4",
                                                       "game.gamemode3x3",
                                                       "game.gamemode4x4",
                                                       "game.lobby.title",
                                                       "game.rules.title",
                                                       "alert.exit.title",
                                                       "alert.exit.description",
                                                       "alert.exit.yes",
                                                       "alert.exit.no",
                                                       "alert.level.description",
                                                       "alert.level.continue",
                                                       "alert.level.newgame",
                                                       "alert.nosave.description",
                                                       "game.ratebox.title",
                                                       "game.ratebox.subtitle",
                                                       "game.ratebox.ratenow",
                                                       "game.ratebox.neveragain",
                                                       "game.ratebox.asklater",
                                                       "share.share_title",
                                                       "share.sms_title",
                                                       "share.others_title",
                                                       "share.facebook_msg",
                                                       "share.sms_msg",
                                                       "share.generic_msg",
                                                       "share.subject",
                                                       "share.button"};

std::filesystem::path bundlePath(std::string_view language) {
  return shipped::assetDir() / "locale" / std::string(language) / "resources.txt";
}

// A file that can't be read gives an empty bundle, not an error. Loops over such a bundle run zero
// times and pass, so the absence has to be caught by the tests that assert the file, a key or the
// key set.
ResourceBundle loadBundle(std::string_view language) {
  const auto text = shipped::readFile(bundlePath(language));
  return text ? parseResourceBundle(*text, true) : ResourceBundle{};
}

// The sorted order of std::set matters here, since std::set_difference needs both of its ranges
// sorted.
std::set<std::string> keysOf(const ResourceBundle& bundle) {
  std::set<std::string> keys;
  for (const auto& [key, value] : bundle) keys.insert(key);
  return keys;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
  return out.empty() ? "(none)" : out;
}

// Order and repetition are dropped on purpose: "{1} : {0}" and "{0} : {1}" both give {0, 1}, so a
// translation may move its parameters but not lose or add one.
std::set<int> placeholderSet(const std::string& text) {
  const auto indices = placeholdersOf(text);
  return {indices.begin(), indices.end()};
}

class LanguageFile : public testing::TestWithParam<std::string_view> {
 protected:
  // Parsed on first use and then shared by the parameterized tests, so the English file isn't read
  // again for each language.
  static const ResourceBundle& english() {
    static const ResourceBundle bundle = loadBundle("en");
    return bundle;
  }
};

// Collects the absent keys before failing, so that one run names them all.
TEST(EnglishFile, HoldsEveryKeyTheProgramReads) {
  const auto english = loadBundle("en");
  std::vector<std::string> missing;
  for (const auto& key : kKeysTheProgramReads) {
    if (!english.contains(key)) missing.push_back(key);
  }
  EXPECT_TRUE(missing.empty()) << "missing: " << joined(missing);
}

TEST_P(LanguageFile, IsUtf8WithoutByteOrderMarkAndEveryLineIsOnePair) {
  const auto text = shipped::readFile(bundlePath(GetParam()));
  // Must be an ASSERT: the lines below dereference the optional, which is undefined when the file
  // is absent.
  ASSERT_TRUE(text) << bundlePath(GetParam()) << " does not exist";
  EXPECT_TRUE(shipped::isValidUtf8(*text));
  EXPECT_FALSE(text->starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(text->find('\r'), std::string::npos) << "CR line ends";
  // A second "=" would silently cut the value; a line without one would be dropped.
  std::istringstream lines(*text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // Blank lines are allowed, but they are counted first, so the number in the message matches
    // the one an editor shows.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    EXPECT_EQ(std::count(line.begin(), line.end(), '='), 1) << "line " << number << ": " << line;
  }
}

TEST_P(LanguageFile, HasExactlyTheEnglishKeys) {
  const auto bundle = loadBundle(GetParam());
  const auto want = keysOf(english());
  const auto have = keysOf(bundle);
  std::vector<std::string> missing, extra;
  // The first difference gives English keys that the translation lacks, the second gives keys that
  // English doesn't have. With want {a, b} and have {b, c}, missing is {a} and extra is {c}.
  std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
  std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
  // If the English file failed to load, an equally empty translation would compare as equal; this
  // check keeps that from passing.
  EXPECT_FALSE(want.empty());
  EXPECT_TRUE(missing.empty() && extra.empty()) << "missing: " << joined(missing) << "; extra: " << joined(extra);
}

TEST_P(LanguageFile, EveryValueIsNonEmptyWithTheEnglishPlaceholders) {
  const auto bundle = loadBundle(GetParam());
  for (const auto& [key, value] : bundle) {
    EXPECT_FALSE(value.empty()) << key;
    // The this-> is needed: the new variable is already in scope within its own initializer, so a
    // plain english() would name the variable instead of the fixture's method.
    const auto english = this->english().find(key);
    if (english == this->english().end()) continue;  // reported by HasExactlyTheEnglishKeys
    EXPECT_EQ(placeholderSet(value), placeholderSet(english->second)) << key << " = " << value;
  }
}

TEST_P(LanguageFile, RatingPromptTakesOnlyTheGameName) {
  // Start-up passes a single parameter; any other marker would show as written.
  const auto bundle = loadBundle(GetParam());
  for (const char* key : {"game.ratebox.title", "game.ratebox.subtitle"}) {
    // Stops the test here if the key is absent, because at() below would throw.
    ASSERT_TRUE(bundle.contains(key)) << key;
    // Compared as a list, so a text without a marker fails just as one with {1} does.
    EXPECT_EQ(placeholdersOf(bundle.at(key)), std::vector<int>{0}) << key << " = " << bundle.at(key);
  }
}

TEST_P(LanguageFile, ShareMessagesAreTheSameText) {
  const auto bundle = loadBundle(GetParam());
  ASSERT_TRUE(bundle.contains("share.facebook_msg"));
  EXPECT_EQ(bundle.at("share.sms_msg"), bundle.at("share.facebook_msg"));
  EXPECT_EQ(bundle.at("share.generic_msg"), bundle.at("share.facebook_msg"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile, testing::ValuesIn(shipped::kLanguages),
                         [](const testing::TestParamInfo<std::string_view>& language) {
                           // The language code becomes the suffix of the test name, so codes must
                           // be unique and hold nothing but letters, digits and underscores, as
                           // googletest demands.
                           return std::string(language.param);
                         });

TEST(ArabicFile, TimeTextsPutSecondsFirst) {
  const auto arabic = loadBundle("ar");
  for (const char* key : {"game.endgame.time", "game.endgame.best_time"}) {
    ASSERT_TRUE(arabic.contains(key)) << key;
    // The comparison with English ignores order, so the swap needs its own check. With parameters
    // "05" and "07", index 1 comes first and the text reads 07 before 05.
    EXPECT_EQ(placeholdersOf(arabic.at(key)), (std::vector<int>{1, 0})) << arabic.at(key);
  }
}

TEST(Utf8Check, RefusesBrokenSequences) {
  EXPECT_TRUE(shipped::isValidUtf8("plain, Gagné, 続ける, الوقت, \xF0\x9F\x99\x82"));
  // In order: a lead byte with nothing after it, an overlong form of "/", the surrogate U+D800,
  // U+110000 just past the last code point, a continuation byte with no lead, and a byte that
  // UTF-8 doesn't use.
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80", "\xFF"}) {
    // PrintToString escapes the bytes, so a failure message stays readable.
    EXPECT_FALSE(shipped::isValidUtf8(bad)) << testing::PrintToString(std::string(bad));
  }
}

}  // namespace
