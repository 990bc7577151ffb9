// Query values are escaped byte by byte, so that each stays one value whatever it holds.
#include "platform/net/PercentEncoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct EncodingRow {
  std::string text;
  std::string encoded;
};
// Shows the escaped form, which stays printable even where the text holds zero or control bytes.
void PrintTo(const EncodingRow& row, std::ostream* out) { *out << '"' << row.encoded << '"'; }

class PercentEncodingTest : public ::testing::TestWithParam<EncodingRow> {};

TEST_P(PercentEncodingTest, EveryByteButTheUnreservedIsEscaped) {
  EXPECT_EQ(platform::net::percentEncoded(GetParam().text), GetParam().encoded);
}

// A space becomes %20, not a plus, and the plus and percent signs are escaped themselves. The "é"
// is two bytes in UTF-8 and gives two escapes. The explicit length of 3 keeps the text that starts
// with a zero byte from ending there.
INSTANTIATE_TEST_SUITE_P(Texts, PercentEncodingTest,
                         ::testing::Values(EncodingRow{"Az09-._~", "Az09-._~"},
                                           EncodingRow{"level: 1 Game Mode: 3", "level%3A%201%20Game%20Mode%3A%203"},
                                           EncodingRow{"a&b=c", "a%26b%3Dc"}, EncodingRow{"é", "%C3%A9"},
                                           EncodingRow{"+%/?#", "%2B%25%2F%3F%23"},
                                           EncodingRow{std::string("\0\n\xFF", 3), "%00%0A%FF"}, EncodingRow{"", ""}));

}  // namespace
