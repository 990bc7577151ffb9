#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ShippedAssets.h"
#include "mobile/locale/ResourceBundleParser.h"

namespace {

std::filesystem::path pagePath(std::string_view language) {
  // Built from their sources with the shared stylesheet written in.
  return std::filesystem::path(SUDOKU_ASSET_DIR) / "webviews" / ("como-jogar-" + std::string(language) + ".html");
}

// The attributes of the page's <html> tag, or empty when there is none.
std::string htmlTagOf(const std::string& page) {
  static const std::regex tag(R"(<html(\s[^>]*)?>)", std::regex::icase);
  std::smatch match;
  return std::regex_search(page, match, tag) ? match.str(0) : std::string{};
}

// The language tag a page declares: Chinese names its script, so the web view picks
// simplified glyphs rather than whatever its default Chinese font offers.
std::string declaredLanguage(std::string_view language) { return language == "zh" ? "zh-Hans" : std::string(language); }

mobile::locale::ResourceBundle bundleOf(std::string_view language) {
  const auto text = shipped::readFile(shipped::assetDir() / "locale" / std::string(language) / "resources.txt");
  return text ? mobile::locale::parseResourceBundle(*text, true) : mobile::locale::ResourceBundle{};
}

// Every text between <tag> and </tag>, in page order.
std::vector<std::string> contentsOf(const std::string& page, const std::string& tag) {
  const std::regex element("<" + tag + ">([^<]*)</" + tag + ">");
  std::vector<std::string> out;
  for (std::sregex_iterator it(page.begin(), page.end(), element), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

class RulesPage : public testing::TestWithParam<std::string_view> {};

TEST_P(RulesPage, ExistsAsUtf8AndDeclaresItsLanguage) {
  const auto page = shipped::readFile(pagePath(GetParam()));
  ASSERT_TRUE(page) << pagePath(GetParam()) << " does not exist";
  EXPECT_TRUE(shipped::isValidUtf8(*page));
  EXPECT_NE(page->find(R"(<meta charset="utf-8">)"), std::string::npos);
  const std::string tag = htmlTagOf(*page);
  ASSERT_FALSE(tag.empty()) << "no <html> tag";
  EXPECT_NE(tag.find("lang=\"" + declaredLanguage(GetParam()) + "\""), std::string::npos) << tag;
  const bool rightToLeft = tag.find(R"(dir="rtl")") != std::string::npos;
  EXPECT_EQ(rightToLeft, GetParam() == "ar") << tag;
}

TEST_P(RulesPage, FitsAPhoneAndNeedsNothingFromOutside) {
  const auto page = shipped::readFile(pagePath(GetParam()));
  ASSERT_TRUE(page);
  EXPECT_NE(page->find(R"(<meta name="viewport")"), std::string::npos);
  // The page is read from private storage, often with no network: it stands on its own.
  for (const char* forbidden : {"<script", "http://", "https://", "<link", "<img", "@import", "url("}) {
    EXPECT_EQ(page->find(forbidden), std::string::npos) << forbidden;
  }
  EXPECT_NE(page->find("</html>"), std::string::npos) << "page cut short";
  EXPECT_NE(page->find(".page{"), std::string::npos) << "the stylesheet is not written in";
  EXPECT_NE(page->find("<text "), std::string::npos) << "the figure is not written in";
  for (const char* marker : {"@RULES_CSS@", "@CONFLICT_FIGURE@"}) {
    EXPECT_EQ(page->find(marker), std::string::npos) << marker;
  }
}

TEST_P(RulesPage, NamesTheModesAndLevelsAsTheGameDoes) {
  // A player looks on the page for the words of the buttons they have just seen.
  const auto page = shipped::readFile(pagePath(GetParam()));
  ASSERT_TRUE(page);
  const auto bundle = bundleOf(GetParam());
  ASSERT_TRUE(bundle.contains("game.rules.title"));
  EXPECT_EQ(contentsOf(*page, "h1"), std::vector<std::string>{bundle.at("game.rules.title")});
  std::vector<std::string> modes, levels;
  for (const char* key : {"game.gamemode3x3", "game.gamemode4x4"}) modes.push_back(bundle.at(key));
  for (const char* key : {"game.level1", "game.level2", "game.level3", "game.level4"}) levels.push_back(bundle.at(key));
  EXPECT_EQ(contentsOf(*page, "h3"), modes);
  EXPECT_EQ(contentsOf(*page, "b"), levels);
}

TEST_P(RulesPage, ListsEveryKeyOfTheDesktop) {
  const auto page = shipped::readFile(pagePath(GetParam()));
  ASSERT_TRUE(page);
  const std::set<std::string> desktopKeys = {"arrows", "1-9",   "a-g",    "backspace", "delete", "h",         "ctrl+z",
                                             "p",      "space", "escape", "f1",        "f11",    "ctrl+wheel"};
  static const std::regex marked(R"re(<kbd data-key="([^"]+)">([^<]*)</kbd>)re");
  std::multiset<std::string> listed;
  for (std::sregex_iterator it(page->begin(), page->end(), marked), end; it != end; ++it) {
    listed.insert((*it)[1]);
    EXPECT_FALSE((*it)[2].str().empty()) << (*it)[1] << " shows no key name";
  }
  EXPECT_EQ(listed, std::multiset<std::string>(desktopKeys.begin(), desktopKeys.end()));
}

TEST(RulesPages, CallTheStartingNumbersGivenNotPrinted) {
  // The numbers a puzzle starts with are not printed on a screen; each page once said so in its words.
  const std::map<std::string_view, std::vector<std::string>> printed = {
      {"en", {"printed"}}, {"pt", {"impress"}},  {"es", {"impres"}},       {"fr", {"imprim"}},
      {"it", {"stampat"}}, {"de", {"gedruckt"}}, {"nl", {"gedrukt"}},      {"sv", {"tryckt"}},
      {"fi", {"painet"}},  {"ru", {"печат"}},    {"pl", {"drukowan"}},     {"tr", {"basılı"}},
      {"ja", {"印刷"}},    {"ko", {"인쇄"}},     {"zh", {"印刷", "打印"}}, {"ar", {"مطبوع"}}};
  ASSERT_EQ(printed.size(), shipped::kLanguages.size());
  for (const auto& [language, words] : printed) {
    const auto page = shipped::readFile(pagePath(language));
    ASSERT_TRUE(page) << language;
    for (const auto& word : words) EXPECT_EQ(page->find(word), std::string::npos) << language << ": " << word;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, RulesPage, testing::ValuesIn(shipped::kLanguages),
                         [](const testing::TestParamInfo<std::string_view>& language) {
                           return std::string(language.param);
                         });

}  // namespace
