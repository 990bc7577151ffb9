/*
 * Checks JSON parsing and the typed getters that read fields with a default. parseJson must return
 * no value and a reason for malformed text, and must refuse text nested deeper than a limit. The
 * getters take a parsed document, a key and a fallback, and return the fallback when the key is
 * missing or its value has the wrong type. A wrong type is also logged, which the last test
 * observes through LogCapture.
 */
#include <gtest/gtest.h>

#include "platform/codec/Json.h"
#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"

using namespace platform::codec;

namespace {

// `text` is a std::string, so it can carry bytes that are not valid UTF-8, as the InvalidUtf8 case
// does.
struct MalformedCase {
  const char* name;
  std::string text;
};

class JsonMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(JsonMalformed, GivesNoValueAndAReason) {
  std::string error;
  EXPECT_FALSE(parseJson(GetParam().text, &error).has_value());
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonMalformed,
                         testing::Values(MalformedCase{"Empty", ""}, MalformedCase{"Unclosed", "{\"a\": 1"},
                                         MalformedCase{"TrailingComma", "[1, 2,]"},
                                         MalformedCase{"MissingValue", "{\"a\":}"}, MalformedCase{"BareWord", "nul"},
                                         MalformedCase{"UnterminatedString", "\"abc"},
                                         MalformedCase{"InvalidUtf8", "\"\xFF\""},
                                         MalformedCase{"TextAfterValue", "{} x"},
                                         MalformedCase{"HtmlErrorPage", "<html><body>502</body></html>"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Builds arrays inside each other with no other content: nested(2) is "[[]]".
std::string nested(int levels) {
  return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
}

TEST(Json, NestingDeeperThanTheLimitIsRefused) {
  EXPECT_TRUE(parseJson(nested(64)).has_value());
  std::string error;
  EXPECT_FALSE(parseJson(nested(65), &error).has_value());
  EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
  EXPECT_FALSE(parseJson(nested(100000)).has_value());
  // The third argument replaces the default limit: five levels against a limit of four.
  EXPECT_FALSE(parseJson(nested(5), nullptr, 4).has_value());
}

TEST(Json, BracketsInsideStringsDoNotCountAsNesting) {
  // The string value holds 100 bracket levels, then an escaped quote and three more brackets. A
  // depth count that took the escaped quote for the end of the string would see far more than 64
  // levels and refuse the text.
  const std::string text = "{\"a\": \"" + nested(100) + "\\\"[[[\"}";
  const auto doc = parseJson(text);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(getString(*doc, "a", ""), nested(100) + "\"[[[");
}

const char* const kDocument = R"({
  "name": "ads", "count": 5, "whole": 4.0, "ratio": 2.5, "on": true, "none": null,
  "huge": 1e300, "negative": -3, "list": [1], "numberText": "7"
})";

TEST(Json, GettersReturnValuesOfTheRightType) {
  const auto doc = parseJson(kDocument);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(getString(*doc, "name", "x"), "ads");
  EXPECT_EQ(getInt(*doc, "count", 0), 5);
  EXPECT_EQ(getInt(*doc, "negative", 0), -3);
  // 4.0 is written as a floating-point number but has no fraction, so it is accepted as an
  // integer.
  EXPECT_EQ(getInt(*doc, "whole", 0), 4);
  EXPECT_DOUBLE_EQ(getDouble(*doc, "ratio", 0), 2.5);
  EXPECT_DOUBLE_EQ(getDouble(*doc, "count", 0), 5.0);
  EXPECT_TRUE(getBool(*doc, "on", false));
}

TEST(Json, MissingKeysAndWrongTypesFallBack) {
  const auto doc = parseJson(kDocument);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(getString(*doc, "missing", "fallback"), "fallback");
  EXPECT_EQ(getString(*doc, "count", "fallback"), "fallback");
  EXPECT_EQ(getString(*doc, "none", "fallback"), "fallback");
  EXPECT_EQ(getInt(*doc, "ratio", -1), -1);
  EXPECT_EQ(getInt(*doc, "huge", -1), -1);
  EXPECT_EQ(getInt(*doc, "numberText", -1), -1);
  EXPECT_EQ(getInt(*doc, "on", -1), -1);
  EXPECT_DOUBLE_EQ(getDouble(*doc, "name", 9.5), 9.5);
  EXPECT_DOUBLE_EQ(getDouble(*doc, "list", 9.5), 9.5);
  EXPECT_TRUE(getBool(*doc, "count", true));
  EXPECT_FALSE(getBool(*doc, "missing", false));
  // Not an object at all.
  EXPECT_EQ(getInt((*doc)["list"], "count", 42), 42);
  // A default-constructed json is null, so it has no keys to look up.
  EXPECT_EQ(getString(nlohmann::json(), "name", "x"), "x");
}

TEST(Json, WrongTypeIsLoggedMissingKeyIsNot) {
  platform::testing::LogCapture log{platform::log::level()};
  const auto doc = parseJson(R"({"count": "five"})");
  ASSERT_TRUE(doc.has_value());
  // The results are dropped on purpose: both calls return the default, and the difference shows
  // only in the log.
  getInt(*doc, "count", 0);
  getInt(*doc, "absent", 0);
  // One line for two calls shows that the absent key stayed silent. It is an ASSERT because the
  // next line reads element 0.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "[Json] \"count\" is string, expected an integer; using the default");
}

}  // namespace
