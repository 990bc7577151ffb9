/*
 * Checks raw deflate compression and inflation, meaning streams with no zlib header or checksum.
 * Generated data goes through deflateRaw and back through inflateRaw, while hand-made and damaged
 * streams go to inflateRaw alone, which must return no value and give a reason. The output cap is
 * tested at, just below and far below the real size. Random data comes from fixed seeds, so each
 * run sees the same bytes.
 */
#include <gtest/gtest.h>

#include "platform/codec/Bytes.h"
#include "platform/codec/Deflate.h"
#include "platform/core/Random.h"

using namespace platform::codec;
using codec_test::bytes;
using codec_test::bytesOf;

namespace {

std::vector<std::uint8_t> pseudoText(std::size_t size, std::uint64_t seed) {
  platform::Xoshiro256Source random(seed);
  std::vector<std::uint8_t> out(size);
  // Few distinct letters: compressible, yet not one long run.
  for (auto& b : out) b = static_cast<std::uint8_t>('a' + static_cast<int>(random.next() * 6));
  return out;
}

// Bytes spread over the whole range hardly compress, which covers input whose compressed form is
// about as large as itself.
std::vector<std::uint8_t> noise(std::size_t size, std::uint64_t seed) {
  platform::Xoshiro256Source random(seed);
  std::vector<std::uint8_t> out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(random.next() * 256);
  return out;
}

// One input for the round trip; `name` becomes the suffix of the test name.
struct RoundTripCase {
  const char* name;
  std::vector<std::uint8_t> data;
};

class DeflateRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DeflateRoundTrip, InflatesToTheOriginal) {
  const auto& data = GetParam().data;
  const auto compressed = deflateRaw(data);
  // Holds for the empty input too: a deflate stream needs at least one final block, even with
  // nothing in it.
  ASSERT_FALSE(compressed.empty());
  std::string error;
  const auto back = inflateRaw(compressed, kDefaultInflateCap, &error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(*back, data);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DeflateRoundTrip,
                         testing::Values(RoundTripCase{"Empty", {}}, RoundTripCase{"Small", bytesOf("sudoku")},
                                         RoundTripCase{"OneMegabyteText", pseudoText(1 << 20, 1)},
                                         RoundTripCase{"OneMegabyteNoise", noise(1 << 20, 2)}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Deflate, ReadsAHandMadeStoredBlock) {
  // BFINAL = 1, BTYPE = 00 (stored), LEN = 5, NLEN = ~5, then the bytes: no zlib header.
  const auto stream = bytes({0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o'});
  const auto out = inflateRaw(stream);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out, bytesOf("hello"));
}

TEST(Deflate, WritesNoZlibHeader) {
  // A zlib stream would start with 0x78; a raw stream of compressible text starts with a
  // fixed or dynamic block header instead, so inflating it as zlib data must fail there.
  const auto compressed = deflateRaw(pseudoText(4096, 3));
  // The next line reads the first two bytes.
  ASSERT_GE(compressed.size(), 2u);
  // A zlib header starts with the compression byte, and its two bytes, read as a big-endian
  // number, divide by 31: 0x78 0x9C is 30876 = 31 * 996. Testing both conditions avoids taking a
  // chance 0x78 for a header.
  const bool zlibHeader = compressed[0] == 0x78 && (compressed[0] * 256 + compressed[1]) % 31 == 0;
  EXPECT_FALSE(zlibHeader);
}

// A stream that must be refused, with a substring its error message must contain.
struct BrokenCase {
  const char* name;
  std::vector<std::uint8_t> stream;
  const char* errorPart;
};

class DeflateBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(DeflateBroken, FailsWithReason) {
  const BrokenCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(inflateRaw(c.stream, kDefaultInflateCap, &error).has_value());
  EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
}

// 0x07 sets the final bit and block type 11, which deflate reserves. In StoredLengthsDisagree the
// second length should be the complement of 5, 0xFFFA, but is 0. TrailingGarbage holds a complete
// "hello" block, so it shows that bytes left over after the final block count as an error.
INSTANTIATE_TEST_SUITE_P(
    Streams, DeflateBroken,
    testing::Values(BrokenCase{"Empty", {}, "truncated"},
                    BrokenCase{"ReservedBlockType", bytes({0x07, 0x00}), "corrupt"},
                    BrokenCase{"StoredLengthsDisagree", bytes({0x01, 0x05, 0x00, 0x00, 0x00, 'h'}), "corrupt"},
                    BrokenCase{"StoredBlockCut", bytes({0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e'}), "truncated"},
                    BrokenCase{"TrailingGarbage", bytes({0x01, 0x05, 0x00, 0xFA, 0xFF, 'h', 'e', 'l', 'l', 'o', 0x00}),
                               "1 bytes after the end"},
                    // Not final: the stream promises another block that never comes.
                    BrokenCase{"NoFinalBlock", bytes({0x00, 0x01, 0x00, 0xFE, 0xFF, 'x'}), "truncated"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Deflate, EveryTruncationOfARealStreamFails) {
  const auto compressed = deflateRaw(pseudoText(2000, 4));
  // Covers every proper prefix, from no bytes to all but the last one, and each must also set a
  // message.
  for (std::size_t cut = 0; cut < compressed.size(); ++cut) {
    std::string error;
    const std::vector<std::uint8_t> prefix(compressed.begin(), compressed.begin() + cut);
    EXPECT_FALSE(inflateRaw(prefix, kDefaultInflateCap, &error).has_value()) << cut;
    EXPECT_FALSE(error.empty()) << cut;
  }
}

TEST(Deflate, OutputAboveTheCapFailsAndAtTheCapPasses) {
  // A megabyte of zeros shrinks to about a kilobyte: the classic shape of a bomb.
  const std::vector<std::uint8_t> zeros(1 << 20, 0);
  const auto compressed = deflateRaw(zeros);
  // Confirms that the input is tiny compared with its output; otherwise the cap checks below would
  // not show that the output is what gets measured.
  ASSERT_LT(compressed.size(), 4096u);
  std::string error;
  EXPECT_FALSE(inflateRaw(compressed, zeros.size() - 1, &error).has_value());
  EXPECT_NE(error.find("larger than 1048575 bytes"), std::string::npos) << error;
  // Uses a cap far below the real size and leaves out the error pointer, so the refusal cannot
  // depend on having somewhere to write the message.
  EXPECT_FALSE(inflateRaw(compressed, 1000).has_value());
  const auto exact = inflateRaw(compressed, zeros.size());
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->size(), zeros.size());
}

TEST(Deflate, CorruptedBytesNeverCrash) {
  platform::Xoshiro256Source random(11);
  const auto valid = deflateRaw(pseudoText(3000, 5));
  for (int round = 0; round < 2000; ++round) {
    auto data = valid;
    const auto at = static_cast<std::size_t>(random.next() * static_cast<double>(data.size()));
    // XOR with a value from 1 to 255 changes the byte for certain; 0 would leave the stream
    // intact.
    data[at] ^= static_cast<std::uint8_t>(1 + random.next() * 255);
    std::string error;
    // The cap is above the 3000 original bytes, because a damaged stream may still inflate to
    // something longer. The loop accepts that up to 8192 bytes.
    const auto out = inflateRaw(data, 8192, &error);
    // Some flips still give a valid stream; anything else must say why.
    if (out) {
      EXPECT_LE(out->size(), 8192u);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
