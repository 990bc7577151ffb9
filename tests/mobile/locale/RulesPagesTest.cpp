#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "ShippedAssets.h"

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

class RulesPage : public testing::TestWithParam<std::string_view> {};

TEST_P(RulesPage, ExistsAsUtf8AndDeclaresItsLanguage) {
  const auto page = shipped::readFile(pagePath(GetParam()));
  ASSERT_TRUE(page) << pagePath(GetParam()) << " does not exist";
  EXPECT_TRUE(shipped::isValidUtf8(*page));
  EXPECT_NE(page->find(R"(<meta charset="utf-8">)"), std::string::npos);
  const std::string tag = htmlTagOf(*page);
  ASSERT_FALSE(tag.empty()) << "no <html> tag";
  EXPECT_NE(tag.find("lang=\"" + std::string(GetParam()) + "\""), std::string::npos) << tag;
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

INSTANTIATE_TEST_SUITE_P(Shipped, RulesPage, testing::ValuesIn(shipped::kLanguages),
                         [](const testing::TestParamInfo<std::string_view>& language) {
                           return std::string(language.param);
                         });

}  // namespace
