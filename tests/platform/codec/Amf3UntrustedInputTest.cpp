// The decoder reads the player record from disk: bytes anyone could have changed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/codec/Amf3.h"
#include "platform/codec/AmfPrint.h"
#include "platform/codec/Bytes.h"
#include "platform/core/Random.h"

using namespace platform::codec;
using codec_test::bytes;
using codec_test::concat;

// The largest single allocation while armed: shows that a declared length is checked
// before memory is reserved for it.
namespace {
// Set around a single decodeAmf3 call in Amf3EnormousLength, so what the test framework and the
// fixtures allocate is not counted. Atomic because operator new can be called from several threads
// at once.
std::atomic<bool> g_trackAllocations{false};
std::atomic<std::size_t> g_largestAllocation{0};
}  // namespace

// GCC pairs the inlined malloc with operator delete's free and warns; they do match here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // This operator new replaces the global one for the whole test binary, so it also runs during
  // static initialisation. The two atomics are constant-initialised and therefore ready by then.
  if (g_trackAllocations.load(std::memory_order_relaxed)) {
    std::size_t seen = g_largestAllocation.load();
    // A failed exchange reloads `seen`, so the loop ends either when this size is stored or when
    // another thread has recorded one at least as large. The weak form may fail for no reason,
    // which costs one more turn.
    while (size > seen && !g_largestAllocation.compare_exchange_weak(seen, size)) {
    }
  }
  // malloc(0) may return null, which would look like running out of memory. Asking for at least
  // one byte keeps the rule that operator new returns a usable pointer or throws.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// One refused input. `name` becomes part of the GoogleTest test name, so it must be unique within
// its suite and hold only letters and digits; `errorPart` is a substring that the decoder's
// message must contain.
struct FailureCase {
  const char* name;
  std::vector<std::uint8_t> data;
  const char* errorPart;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in place of a dump of
// the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Decodes input that must be refused and returns the message. An input that decodes after all
// records a failure here but does not stop the test, so callers still go on to search the returned
// text.
std::string decodeError(const std::vector<std::uint8_t>& data, const Amf3Limits& limits = {}) {
  std::string error;
  const auto value = decodeAmf3(data, &error, limits);
  EXPECT_FALSE(value.has_value());
  return error;
}

class Amf3Refused : public testing::TestWithParam<FailureCase> {};

TEST_P(Amf3Refused, FailsWithReason) {
  const FailureCase& c = GetParam();
  // The message after << is evaluated only when the check fails, so the second decode costs
  // nothing in a passing run.
  EXPECT_NE(decodeError(c.data).find(c.errorPart), std::string::npos) << decodeError(c.data);
}

// In these headers a low bit of 0 means a reference and the remaining bits are its index: 0x02 is
// reference 1. StringRefPastEnd reads an array of two, stores "a" as string 0, then asks for
// string 1. For objects the second bit does the same for traits, so 0x05 (binary 101) is an inline
// object with traits reference 1, while only traits 0 has been read.
INSTANTIATE_TEST_SUITE_P(
    References, Amf3Refused,
    testing::Values(
        FailureCase{"StringRefEmptyTable", bytes({0x06, 0x02}), "string reference 1 beyond"},
        FailureCase{"StringRefPastEnd", bytes({0x09, 0x05, 0x01, 0x06, 0x03, 'a', 0x06, 0x02}),
                    "string reference 1 beyond the 1"},
        FailureCase{"ObjectRefEmptyTable", bytes({0x0A, 0x00}), "object reference 0 beyond"},
        FailureCase{"ArrayRefPastEnd", bytes({0x09, 0x03, 0x01, 0x09, 0x04}), "object reference 2 beyond the 1"},
        FailureCase{"ByteArrayRefEmptyTable", bytes({0x0C, 0x00}), "object reference 0"},
        FailureCase{"TraitsRefEmptyTable", bytes({0x0A, 0x01}), "traits reference 0 beyond"},
        FailureCase{"TraitsRefPastEnd", bytes({0x09, 0x05, 0x01, 0x0A, 0x03, 0x03, 'P', 0x0A, 0x05}),
                    "traits reference 1 beyond the 1"},
        // A value that contains itself: resolving it would never end.
        FailureCase{"ArrayContainsItself", bytes({0x09, 0x03, 0x01, 0x09, 0x00}), "still being read"},
        FailureCase{"MemberIsItsObject", bytes({0x0A, 0x13, 0x03, 'P', 0x03, 'a', 0x0A, 0x00}), "still being read"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Externalizable has header 0x07: inline object, inline traits, externalizable bit set.
// TrailingBytes is a complete integer 0 (0x04 0x00) followed by one byte too many, so a good first
// value is not enough for success.
INSTANTIATE_TEST_SUITE_P(
    UnsupportedOrMalformed, Amf3Refused,
    testing::Values(FailureCase{"Empty", {}, "unexpected end"},
                    FailureCase{"Date", bytes({0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}), "dates"},
                    FailureCase{"Xml", bytes({0x0B, 0x03, 'a'}), "XML"},
                    FailureCase{"XmlDocument", bytes({0x07, 0x03, 'a'}), "XML"},
                    FailureCase{"VectorInt", bytes({0x0D, 0x03, 0x00, 0, 0, 0, 1}), "vectors"},
                    FailureCase{"Dictionary", bytes({0x11, 0x01, 0x00}), "dictionaries"},
                    FailureCase{"Externalizable", bytes({0x0A, 0x07, 0x03, 'E'}), "externalizable"},
                    FailureCase{"UnknownMarker", bytes({0x12}), "unknown type marker 0x12"},
                    FailureCase{"TrailingBytes", bytes({0x04, 0x00, 0x00}), "trailing data"},
                    FailureCase{"DoubleCut", bytes({0x05, 0x3F, 0xE0}), "double of 8 bytes but only 2"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A separate suite from Amf3Refused because its cases must also pass a check on memory, not just
// on the message.
class Amf3EnormousLength : public testing::TestWithParam<FailureCase> {};

TEST_P(Amf3EnormousLength, FailsWithoutReservingTheMemory) {
  const FailureCase& c = GetParam();
  // The maximum is cleared before tracking is armed, and tracking is disarmed before the first
  // EXPECT, so allocations made by the checks themselves cannot raise it.
  g_largestAllocation = 0;
  g_trackAllocations = true;
  std::string error;
  const auto value = decodeAmf3(c.data, &error);
  g_trackAllocations = false;
  EXPECT_FALSE(value.has_value());
  EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  // The inputs are at most 8 bytes long, while a String case that trusted its length would ask for
  // about 256 MB at once. The 64 KB bound leaves room for the decoder's own small buffers and the
  // error text.
  EXPECT_LT(g_largestAllocation.load(), 64u * 1024u);
}

// 0xFF 0xFF 0xFF 0xFF is the largest U29; as a length it says 2^28 - 1.
INSTANTIATE_TEST_SUITE_P(
    DeclaredSizes, Amf3EnormousLength,
    testing::Values(FailureCase{"String", bytes({0x06, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}),
                                "string of 268435455 bytes but only 1 left"},
                    FailureCase{"ByteArray", bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0}), "byte array"},
                    FailureCase{"DenseCount", bytes({0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01}), "array"},
                    FailureCase{"AssociativeName", bytes({0x09, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}), "string"},
                    // Traits header 0x1FFFFFF3: 2^25 - 1 sealed members.
                    FailureCase{"SealedCount", bytes({0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01, 0x03, 'a'}), "member names"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// `levels` arrays inside each other, the innermost empty.
std::vector<std::uint8_t> nestedArrays(int levels) {
  // Each 0x09 0x03 0x01 opens an array with one dense element and no named members, and what
  // follows becomes that element. nestedArrays(3) is two such openings and then the empty array
  // 0x09 0x01 0x01.
  std::vector<std::uint8_t> out;
  for (int i = 1; i < levels; ++i) out = concat(out, bytes({0x09, 0x03, 0x01}));
  return concat(out, bytes({0x09, 0x01, 0x01}));
}

// Checks both sides of the default limit, so a comparison that is off by one fails in one
// direction or the other.
TEST(Amf3Limits, NestingUpToTheLimitIsReadAndOneMoreIsRefused) {
  EXPECT_TRUE(decodeAmf3(nestedArrays(64)).has_value());
  EXPECT_NE(decodeError(nestedArrays(65)).find("nested deeper than 64"), std::string::npos);
}

// [chain of 60 levels, `wrappers` arrays around a reference to that chain].
std::vector<std::uint8_t> referenceBelowWrappers(int wrappers) {
  // Count byte 0x05 announces two dense elements: the chain and the wrapped reference. Arrays
  // enter the object table as they are opened, so the top array is 0 and the outermost array of
  // the chain is 1.
  std::vector<std::uint8_t> out = concat(bytes({0x09, 0x05, 0x01}), nestedArrays(60));
  for (int i = 0; i < wrappers; ++i) out = concat(out, bytes({0x09, 0x03, 0x01}));
  return concat(out, bytes({0x09, 0x02}));  // object reference 1: the chain
}

TEST(Amf3Limits, ReferenceCountsTheDepthOfWhatItCopies) {
  // The top array is level 1, the chain levels 2 to 61; a reference at level 5 reaches 64.
  EXPECT_TRUE(decodeAmf3(referenceBelowWrappers(3)).has_value());
  // With four wrappers the reference sits at level 6, and the 60 levels it stands for would end at
  // 65.
  EXPECT_NE(decodeError(referenceBelowWrappers(4)).find("nested deeper"), std::string::npos);
}

TEST(Amf3Limits, DoublingReferencesCannotExpandWithoutBound) {
  // Entry k + 1 is [ref k, ref k]: 40 entries would decode to 2^40 values.
  std::vector<std::uint8_t> data = bytes({0x09, 0x51, 0x01, 0x09, 0x05, 0x01, 0x04, 1, 0x04, 2});
  // The top array takes index 0 and [1, 2] index 1, so entry k has index k. Shifting left by one
  // leaves the reference bit at 0; the largest value, 39 << 1 = 78, still fits in one byte. The
  // whole input is 10 + 39 * 7 = 283 bytes.
  for (int k = 1; k < 40; ++k) {
    const auto ref = static_cast<int>(k << 1);
    data = concat(data, bytes({0x09, 0x05, 0x01, 0x09, ref, 0x09, ref}));
  }
  EXPECT_NE(decodeError(data).find("decoded value larger than"), std::string::npos);
}

TEST(Amf3Limits, RepeatedStringReferencesCountTheirCopies) {
  // A 1000-byte string and 20 references to it: 21 KB of text from about 1 KB of input.
  std::vector<std::uint8_t> data = bytes({0x09, 0x2B, 0x01, 0x06, 0x8F, 0x51});
  // Header 0x2B is 21 elements (21 << 1 | 1). The string length 0x8F 0x51 is 15 * 128 + 81 = 2001,
  // which is 1000 << 1 | 1, so exactly 1000 bytes must follow before the references.
  data.insert(data.end(), 1000, 'z');
  for (int i = 0; i < 20; ++i) data = concat(data, bytes({0x06, 0x00}));
  EXPECT_TRUE(decodeAmf3(data).has_value());
  Amf3Limits tight;
  // The input is 1046 bytes, well below 5000, so the refusal can come only from counting the text
  // again for each reference.
  tight.maxDecodedBytes = 5000;
  EXPECT_NE(decodeError(data, tight).find("larger than 5000"), std::string::npos);
}

// A valid record that mixes the value kinds: nested array, sealed and anonymous objects, null,
// bytes. The second object repeats the class, member names and "numbers" text of the first, which
// the format can express as references.
AmfValue sampleRecord() {
  AmfArray scores = AmfArray::of({AmfValue::integer(300), AmfValue::number(2.5)});
  // One more than 2^28 - 1, the largest value that fits the format's 29-bit signed integer.
  scores.associative.push_back({"best", AmfValue::integer(1 << 28)});
  return AmfArray::of({
      AmfObject::sealed("com.oakrim.sudoku.utils::PlayerInfoStoredData",
                        {{"bestTime0", AmfValue::integer(2147483647)},
                         {"sound", AmfValue::boolean(true)},
                         {"numbers", AmfValue::string("1,2/3,4")},
                         {"extra", AmfObject::anonymous({{"scores", scores}})}}),
      AmfObject::sealed("com.oakrim.sudoku.utils::PlayerInfoStoredData",
                        {{"bestTime0", AmfValue::integer(-1)},
                         {"sound", AmfValue::null()},
                         {"numbers", AmfValue::string("1,2/3,4")},
                         {"extra", AmfValue::bytes(bytes({7, 8, 9}))}}),
  });
}

TEST(Amf3UntrustedInput, EveryTruncationFailsCleanly) {
  const auto encoded = encodeAmf3(sampleRecord());
  ASSERT_TRUE(decodeAmf3(encoded).has_value());
  // `cut` stops one short of the full size, because the complete record is valid, and starts at 0,
  // the empty input. The ASSERT above makes sure a failure here is due to the cut and not to a bad
  // record.
  for (std::size_t cut = 0; cut < encoded.size(); ++cut) {
    std::string error;
    const std::vector<std::uint8_t> prefix(encoded.begin(), encoded.begin() + cut);
    EXPECT_FALSE(decodeAmf3(prefix, &error).has_value()) << "cut at " << cut;
    EXPECT_FALSE(error.empty()) << "cut at " << cut;
  }
}

// What decodes must re-encode to bytes that decode to the same encoding again.
void expectStable(const std::vector<std::uint8_t>& data) {
  std::string error;
  const auto value = decodeAmf3(data, &error);
  if (!value) {
    EXPECT_FALSE(error.empty());
    return;
  }
  // The comparison is between two encodings and not with the input, since random input need not be
  // in the form the encoder writes. Comparing bytes also works for NaN, which is not equal to
  // itself as a double.
  const auto once = encodeAmf3(*value);
  const auto again = decodeAmf3(once);
  // An ASSERT leaves only this helper; the calling loop carries on with its next round.
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(encodeAmf3(*again), once);
}

TEST(Amf3UntrustedInput, SeededRandomBuffersNeverCrash) {
  // A fixed seed gives the same buffers on every run, so a failing round can be reproduced.
  platform::Xoshiro256Source random(20240601);
  const auto draw = [&random](int below) { return static_cast<int>(random.next() * below); };
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 47, so the empty buffer is drawn as well.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(draw(48)));
    for (auto& b : data) b = static_cast<std::uint8_t>(draw(256));
    // Mostly plausible type markers up front, so that decoding gets past the first byte.
    if (!data.empty() && draw(4) != 0) data[0] = static_cast<std::uint8_t>(draw(0x0D));
    expectStable(data);
  }
}

TEST(Amf3UntrustedInput, SeededMutationsOfARecordNeverCrash) {
  platform::Xoshiro256Source random(7);
  const auto draw = [&random](int below) { return static_cast<int>(random.next() * below); };
  const auto valid = encodeAmf3(sampleRecord());
  int decodedAfterMutation = 0;
  for (int round = 0; round < 20000; ++round) {
    auto data = valid;
    const int changes = 1 + draw(3);
    for (int i = 0; i < changes; ++i) {
      // The index stays in range as long as next() is below 1. Two changes may hit the same byte,
      // or write the value it already had, so a round can also leave the record valid.
      data[static_cast<std::size_t>(draw(static_cast<int>(data.size())))] = static_cast<std::uint8_t>(draw(256));
    }
    // Adds 1 for each mutated record that still decodes. Without this count the test could pass
    // even if every mutation were refused at once and the re-encoding check never ran.
    decodedAfterMutation += decodeAmf3(data).has_value();
    expectStable(data);
  }
  // Changes inside string bodies and numbers still decode: the mutations do reach deep.
  EXPECT_GT(decodedAfterMutation, 0);
}

}  // namespace
