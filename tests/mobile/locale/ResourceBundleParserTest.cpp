/*
 * Checks two functions of the bundle parser: one turns "key = value" text into a map, the other
 * lists the numbers in a text's {n} markers. Each parser row pairs a source text and a line-break
 * switch with the whole expected map, so a surplus key fails a row just as a missing one does. The
 * marker rows share one test and stream their text on failure to tell them apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/locale/ResourceBundleParser.h"

using mobile::locale::parseResourceBundle;
using mobile::locale::placeholdersOf;
using mobile::locale::ResourceBundle;

namespace {

struct ParseCase {
  const char* name;
  std::string text;
  bool useLinebreak;
  ResourceBundle expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name on
// failure. Without it a row would be dumped as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseBundle : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseBundle, GivesExpectedKeys) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(parseResourceBundle(c.text, c.useLinebreak), c.expected);
}

// Several rows fix the order of steps. In "a = x\\n" the two characters backslash and n first
// become a line feed and trimming then removes it, which leaves "x"; trimming first would keep the
// break. "a=b=c" gives a the value "b", since a second equals sign ends the value. The lambda's
// names must be unique and made of letters and digits, as they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    FileFormat, ParseBundle,
    testing::Values(
        ParseCase{"SpacesAndTabsAroundEquals",
                  "a = 1\nb\t=\t2\n  c  =3  \nd=\t 4\t",
                  true,
                  {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
        ParseCase{"InnerSpacesKept", "k = Home  Menu ", true, {{"k", "Home  Menu"}}},
        ParseCase{"SecondEqualsCutsTheValue", "a=b=c\nx = y = z = w", true, {{"a", "b"}, {"x", "y"}}},
        ParseCase{"CrlfLineEnds", "a = 1\r\nb = 2\r\n\r\nc = 3\r", true, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        ParseCase{"BlankAndEqualsLessLinesAddNothing",
                  "\n\n   \n\"game.start\nplain stray text\na = 1\n\t\n",
                  true,
                  {{"a", "1"}}},
        ParseCase{"EmptyValueIsKept", "a =\nb = \t", true, {{"a", ""}, {"b", ""}}},
        ParseCase{"LaterDuplicateWins", "a = first\nb = 2\na = second", true, {{"a", "second"}, {"b", "2"}}},
        ParseCase{"BackslashNBecomesLineFeed",
                  "a = x\\ny\nb = one\\ntwo\\nthree",
                  true,
                  {{"a", "x\ny"}, {"b", "one\ntwo\nthree"}}},
        ParseCase{"BackslashNKeptWithConversionOff", "a = x\\ny\nb = x\\n", false, {{"a", "x\\ny"}, {"b", "x\\n"}}},
        ParseCase{"TrailingAndLeadingBreakTrimmedAway",
                  "a = x\\n\nb = \\n\\ny \\n \nc = \\n",
                  true,
                  {{"a", "x"}, {"b", "y"}, {"c", ""}}},
        ParseCase{"KeyKeepsItsBackslashN", "k\\n = v", true, {{"k\\n", "v"}}},
        ParseCase{"Utf8TextUntouched",
                  "game.endgame.time = الوقت: {1} : {0}\nja = 続ける\nfr = Gagné\xC2\xA0!\n",
                  true,
                  {{"game.endgame.time", "الوقت: {1} : {0}"}, {"ja", "続ける"}, {"fr", "Gagné\xC2\xA0!"}}},
        ParseCase{"ByteOrderMarkDropped",
                  "\xEF\xBB\xBFgame.name = Sudoku\nb = 2",
                  true,
                  {{"game.name", "Sudoku"}, {"b", "2"}}},
        ParseCase{"FormFeedTrimmed", "\fa\f=\fv\f", true, {{"a", "v"}}},
        ParseCase{"NoFinalLineFeed", "a = 1\nb = 2", true, {{"a", "1"}, {"b", "2"}}},
        ParseCase{"EmptyText", "", true, {}}),
    [](const testing::TestParamInfo<ParseCase>& c) { return std::string(c.param.name); });

TEST(ParseBundle, CarriageReturnInsideALineIsNotALineEnd) {
  // Only LF separates lines; a lone CR stays inside the value.
  const auto bundle = parseResourceBundle("a = x\ry\nb = 2", true);
  EXPECT_EQ(bundle.at("a"), "x\ry");
  EXPECT_EQ(bundle.at("b"), "2");
}

struct PlaceholderCase {
  const char* text;
  std::vector<int> expected;
};

// A marker is plain digits between braces, without sign, blank or leading zero. "{{1}}" still
// gives 1, because the outer braces are passed over, and a repeated marker is listed again:
// "{0}{0}" gives 0, 0.
TEST(Placeholders, IndicesInOrderOfAppearance) {
  const PlaceholderCase cases[] = {
      {"Time: {0} : {1}", {0, 1}},
      {"الوقت: {1} : {0}", {1, 0}},
      {"v{0}", {0}},
      {"no markers", {}},
      {"{0}{0} twice", {0, 0}},
      {"{12} and {3}", {12, 3}},
      {"{{1}}", {1}},
      {"{} {x} {-1} {1 } { 1}", {}},
      {"{01} has a leading zero", {}},
      {"unclosed {2", {}},
      {"{1234567} too long", {}},
      {"{0", {}},
      {"}{0}{", {0}},
  };
  for (const auto& c : cases) EXPECT_EQ(placeholdersOf(c.text), c.expected) << c.text;
}

}  // namespace
