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

TEST(AddressText, FileAddressesEncodeWhatAPathMayHold) {
  EXPECT_EQ(fileAddress("/home/ana/.local/share/webviews/como-jogar-ja.html"),
            "file:///home/ana/.local/share/webviews/como-jogar-ja.html");
  EXPECT_EQ(fileAddress("/tmp/my games/#1?/x%y"), "file:///tmp/my%20games/%231%3F/x%25y");
  EXPECT_EQ(fileAddress("/données"), "file:///donn%C3%A9es");
}

TEST(AddressText, TheOriginIsSchemeHostAndPort) {
  const struct {
    const char* address;
    const char* origin;
  } cases[] = {
      {"http://127.0.0.1:8080/mobile/feedback/send.do?action=init", "http://127.0.0.1:8080"},
      {"HTTP://Example.COM", "http://example.com"},
      {"https://example.com?q=1", "https://example.com"},
      {"http://example.com#top", "http://example.com"},
      {"http://127.0.0.1:8080@elsewhere.example/", ""},  // credentials would disguise the host
      {"http:///path", ""},
      {"file:///tmp/page.html", ""},
      {"about:blank", ""},
      {"mailto:someone@example.com", ""},
      {"1http://example.com/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(originOf(c.address), c.origin) << c.address;
}

TEST(AddressText, DotDotSegmentsAreFoundInEveryWriting) {
  for (const char* climbing : {"file:///a/webviews/../secret", "file:///a/webviews/%2E%2E/secret", "file:///a/.%2e/b",
                               "file:///a/webviews/..", "file:///a\\..\\b"}) {
    EXPECT_TRUE(climbsUp(climbing)) << climbing;
  }
  for (const char* staying : {"file:///a/webviews/como-jogar-en.html", "file:///a/..b/c", "file:///a/b../c",
                              "file:///a/b.html?x=../y", "file:///a/b.html#../y"}) {
    EXPECT_FALSE(climbsUp(staying)) << staying;
  }
}
