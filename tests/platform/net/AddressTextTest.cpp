#include <gtest/gtest.h>

#include "platform/net/AddressText.h"

using namespace platform::net;

TEST(AddressText, ServerAddressesLoseTheirTrailingSlashes) {
  EXPECT_EQ(withoutTrailingSlashes("http://127.0.0.1:8080//"), "http://127.0.0.1:8080");
  EXPECT_EQ(withoutTrailingSlashes("https://example.com/site"), "https://example.com/site");
  EXPECT_EQ(withoutTrailingSlashes(""), "");
}

TEST(AddressText, EachPlaceholderIsReplacedOnce) {
  EXPECT_EQ(replacedOnce("/a?x={v}&y={v}", "{v}", "1"), "/a?x=1&y={v}");
  EXPECT_EQ(replacedOnce("/a?x={v}", "{w}", "1"), "/a?x={v}");
  EXPECT_EQ(replacedOnce("{v}", "{v}", "{v}{v}"), "{v}{v}") << "a value is not read as a template again";
}

TEST(AddressText, OnlyPlainValuesStandUnescapedInAQuery) {
  for (const char* plain : {"ZIVODI_DADIZAR_UVODE", "pt-BR", "1.0.0", ""}) EXPECT_TRUE(isPlainQueryValue(plain));
  for (const char* changing : {"a b", "a&b=c", "a#b", "a?b", "50%", "a+b", "x\n", "\x7f", "日本"}) {
    EXPECT_FALSE(isPlainQueryValue(changing)) << changing;
  }
}
