// Encodings checked byte for byte against the published AMF 3 format.
#include <gtest/gtest.h>

#include "platform/codec/Amf3.h"
#include "platform/codec/Amf3Format.h"
#include "platform/codec/AmfPrint.h"
#include "platform/codec/Bytes.h"
#include "platform/codec/Deflate.h"

using namespace platform::codec;
using codec_test::bytes;

namespace {

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A
// failed decode marks the test as failed, and the caller goes on with a default AmfValue.
AmfValue decodeOrFail(const std::vector<std::uint8_t>& data) {
  std::string error;
  auto value = decodeAmf3(data, &error);
  EXPECT_TRUE(value.has_value()) << error;
  return value ? *value : AmfValue();
}

struct IntegerCase {
  std::int32_t value;
  std::vector<std::uint8_t> encoded;
  // Differs from Integer where the value does not fit 29 signed bits and travels as a double.
  AmfValue::Kind decodedKind;
};

class Amf3Integer : public testing::TestWithParam<IntegerCase> {};

TEST_P(Amf3Integer, EncodesAsU29OrDoubleAndDecodesBack) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(encodeAmf3(AmfValue::integer(c.value)), c.encoded);
  // Decodes the expected bytes and not the encoder's output, so an error made the same way on both
  // sides cannot cancel out.
  const AmfValue decoded = decodeOrFail(c.encoded);
  EXPECT_EQ(decoded.kind(), c.decodedKind);
  // Holds for both kinds: asInt32() also reads a double that has an exact 32-bit value.
  EXPECT_EQ(decoded.asInt32(), c.value);
}

// The cases sit on both sides of each change in length. The first three bytes carry 7 bits each
// under a "more follows" bit, and a fourth carries 8. So 128 is 0x81 0x00, or 1 * 128 + 0, and
// 0x200000 is 0x80 0xC0 0x80 0x00, or 0x40 shifted left by 7 + 8 bits. Negative numbers are 29-bit
// two's complement, which makes -1 all ones.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Amf3Integer,
    testing::Values(
        IntegerCase{0, bytes({0x04, 0x00}), AmfValue::Kind::Integer},
        IntegerCase{127, bytes({0x04, 0x7F}), AmfValue::Kind::Integer},
        IntegerCase{128, bytes({0x04, 0x81, 0x00}), AmfValue::Kind::Integer},
        IntegerCase{0x3FFF, bytes({0x04, 0xFF, 0x7F}), AmfValue::Kind::Integer},
        IntegerCase{0x4000, bytes({0x04, 0x81, 0x80, 0x00}), AmfValue::Kind::Integer},
        IntegerCase{0x1FFFFF, bytes({0x04, 0xFF, 0xFF, 0x7F}), AmfValue::Kind::Integer},
        IntegerCase{0x200000, bytes({0x04, 0x80, 0xC0, 0x80, 0x00}), AmfValue::Kind::Integer},
        IntegerCase{0x0FFFFFFF, bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF}), AmfValue::Kind::Integer},
        IntegerCase{-1, bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF}), AmfValue::Kind::Integer},
        IntegerCase{-(1 << 28), bytes({0x04, 0xC0, 0x80, 0x80, 0x00}), AmfValue::Kind::Integer},
        // Outside the 29-bit range: IEEE 754 doubles, big-endian.
        IntegerCase{1 << 28, bytes({0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}), AmfValue::Kind::Double},
        IntegerCase{-(1 << 28) - 1, bytes({0x05, 0xC1, 0xB0, 0x00, 0x00, 0x01, 0, 0, 0}), AmfValue::Kind::Double},
        IntegerCase{2147483647, bytes({0x05, 0x41, 0xDF, 0xFF, 0xFF, 0xFF, 0xC0, 0, 0}), AmfValue::Kind::Double}));

// The first four values consist of their marker alone; a boolean has no payload because true and
// false have markers of their own. A number adds eight big-endian bytes.
TEST(Amf3Format, ScalarMarkers) {
  EXPECT_EQ(encodeAmf3(AmfValue::undefined()), bytes({0x00}));
  EXPECT_EQ(encodeAmf3(AmfValue::null()), bytes({0x01}));
  EXPECT_EQ(encodeAmf3(AmfValue::boolean(false)), bytes({0x02}));
  EXPECT_EQ(encodeAmf3(AmfValue::boolean(true)), bytes({0x03}));
  EXPECT_EQ(encodeAmf3(AmfValue::number(0.5)), bytes({0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(decodeOrFail(bytes({0x00})).is(AmfValue::Kind::Undefined));
  EXPECT_TRUE(decodeOrFail(bytes({0x01})).is(AmfValue::Kind::Null));
  EXPECT_EQ(decodeOrFail(bytes({0x03})).asBool(), true);
  EXPECT_EQ(decodeOrFail(bytes({0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})).asDouble(), 0.5);
}

// ["abc", "abc", ""]: the second "abc" is reference 0; the empty string is always inline.
const std::vector<std::uint8_t> kRepeatedStrings =
    bytes({0x09, 0x07, 0x01, 0x06, 0x07, 'a', 'b', 'c', 0x06, 0x00, 0x06, 0x01});

// In a length header the low bit means "inline" and the rest is the count, so three elements and
// three characters both give 3 * 2 + 1 = 0x07. With the low bit clear the rest is a table index,
// so 0x00 is reference 0. The same scheme runs through the arrays, strings and byte arrays below.
TEST(Amf3Format, RepeatedStringIsWrittenAsReference) {
  const AmfValue value = AmfArray::of({AmfValue::string("abc"), AmfValue::string("abc"), AmfValue::string("")});
  EXPECT_EQ(encodeAmf3(value), kRepeatedStrings);
}

TEST(Amf3Format, StringReferenceDecodesToTheEarlierString) {
  const AmfValue value = decodeOrFail(kRepeatedStrings);
  ASSERT_TRUE(value.asArray());
  const auto& dense = value.asArray()->dense;
  ASSERT_EQ(dense.size(), 3u);
  EXPECT_EQ(*dense[0].asString(), "abc");
  EXPECT_EQ(*dense[1].asString(), "abc");
  EXPECT_EQ(*dense[2].asString(), "");
}

TEST(Amf3Format, EmptyStringNeverEntersTheTable) {
  // ["", "x", ref 0]: reference 0 is "x" because the empty string took no index.
  const AmfValue value = decodeOrFail(bytes({0x09, 0x07, 0x01, 0x06, 0x01, 0x06, 0x03, 'x', 0x06, 0x00}));
  ASSERT_TRUE(value.asArray());
  EXPECT_EQ(*value.asArray()->dense[2].asString(), "x");
}

// Two objects of class "P" with sealed members a (int) and b (string). The second object
// refers to the traits of the first, and its "x" refers to the string table, which also
// holds the class and member names: "P" = 0, "a" = 1, "b" = 2, "x" = 3.
const std::vector<std::uint8_t> kTwoTypedObjects =
    bytes({0x09, 0x05, 0x01,                              // array, 2 dense, no names
           0x0A, 0x23, 0x03, 'P',  0x03, 'a', 0x03, 'b',  // traits: 2 sealed, "P", a, b
           0x04, 0x01, 0x06, 0x03, 'x',                   // a = 1, b = "x"
           0x0A, 0x01,                                    // traits reference 0
           0x04, 0x02, 0x06, 0x06});                      // a = 2, b = string ref 3

// Shared by the encoding and the decoding test. The order of the members matters: sealed values
// are written without names and matched to the traits by position.
AmfValue twoTypedObjects() {
  return AmfArray::of({
      AmfObject::sealed("P", {{"a", AmfValue::integer(1)}, {"b", AmfValue::string("x")}}),
      AmfObject::sealed("P", {{"a", AmfValue::integer(2)}, {"b", AmfValue::string("x")}}),
  });
}

// The header 0x23 is 2 * 16 + 3: two sealed members, and low bits that say both object and traits
// are inline. In the second object's 0x01 only the object is inline, and the remaining bits name
// traits 0.
TEST(Amf3Format, SecondObjectOfSameClassUsesTraitsReference) {
  EXPECT_EQ(encodeAmf3(twoTypedObjects()), kTwoTypedObjects);
}

TEST(Amf3Format, TraitsReferenceDecodesSealedMembersInOrder) {
  const AmfValue value = decodeOrFail(kTwoTypedObjects);
  // Compares the whole tree first; the checks after it look at the second object alone, whose
  // names can only come from the referenced traits.
  EXPECT_EQ(value, twoTypedObjects());
  const AmfObject& second = *value.asArray()->dense[1].asObject();
  EXPECT_EQ(second.className, "P");
  ASSERT_EQ(second.sealedMembers.size(), 2u);
  EXPECT_EQ(second.sealedMembers[0].name, "a");
  EXPECT_EQ(second.sealedMembers[1].name, "b");
  // Bit 0x08 marks a dynamic object and is clear in 0x23.
  EXPECT_FALSE(second.dynamic);
}

// Traits are shared only if the member names agree as well as the class name. Reusing the first
// object's traits here would bring the value of b back under the name a.
TEST(Amf3Format, SameClassWithOtherMembersGetsItsOwnTraits) {
  const AmfValue value = AmfArray::of({
      AmfObject::sealed("P", {{"a", AmfValue::integer(1)}}),
      AmfObject::sealed("P", {{"b", AmfValue::integer(1)}}),
  });
  // Only the class name is reused: the 0x00 after the second 0x13 is string reference 0, "P".
  const auto encoded = encodeAmf3(value);
  // The second object's header is inline traits again (0x13: one sealed member).
  EXPECT_EQ(encoded, bytes({0x09, 0x05, 0x01, 0x0A, 0x13, 0x03, 'P', 0x03, 'a', 0x04, 0x01, 0x0A, 0x13, 0x00, 0x03, 'b',
                            0x04, 0x01}));
  EXPECT_EQ(decodeOrFail(encoded), value);
}

TEST(Amf3Format, AnonymousObjectWithDynamicMembers) {
  // Traits 0x0B: dynamic, no sealed members, empty class name; then k = 5 and the end.
  const auto encoded = bytes({0x0A, 0x0B, 0x01, 0x03, 'k', 0x04, 0x05, 0x01});
  // The traits byte is 8 + 3, dynamic plus both inline bits. Dynamic members carry their names
  // with them, and an empty name, 0x01, closes the list.
  const AmfValue value = AmfObject::anonymous({{"k", AmfValue::integer(5)}});
  EXPECT_EQ(encodeAmf3(value), encoded);
  const AmfValue decoded = decodeOrFail(encoded);
  EXPECT_EQ(decoded, value);
  EXPECT_EQ(decoded.asObject()->find("k")->asInt32(), 5);
}

TEST(Amf3Format, ObjectReferenceCopiesTheEarlierObject) {
  // [obj, ref 1]: the array itself is entry 0 of the object table, the object entry 1.
  const auto encoded = bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'k', 0x04, 0x05, 0x01, 0x0A, 0x02});
  const AmfValue decoded = decodeOrFail(encoded);
  const auto& dense = decoded.asArray()->dense;
  ASSERT_EQ(dense.size(), 2u);
  // The reference 0x02 is index 1 shifted left by one. Equality is checked here, not identity.
  EXPECT_EQ(dense[1], dense[0]);
  EXPECT_EQ(dense[1].asObject()->find("k")->asInt32(), 5);
}

TEST(Amf3Format, ArrayWithAssociativeAndDenseParts) {
  // Named "n" = true, then dense [null]; the names come before the dense values.
  const auto encoded = bytes({0x09, 0x03, 0x03, 'n', 0x03, 0x01, 0x01});
  // Equal bytes play different parts in this encoding: the first 0x03 is the count of one dense
  // value, the second the length of "n", the third the marker for true. Likewise the first 0x01
  // ends the names and the second is the null.
  AmfArray array = AmfArray::of({AmfValue::null()});
  array.associative.push_back({"n", AmfValue::boolean(true)});
  EXPECT_EQ(encodeAmf3(array), encoded);
  EXPECT_EQ(decodeOrFail(encoded), AmfValue(array));
}

// Byte arrays share the object table with arrays and objects. The outer array is entry 0 and the
// bytes are entry 1, so the reference is 1 * 2 = 0x02. The 0x05 after 0x0C is a length of two
// bytes, 2 * 2 + 1.
TEST(Amf3Format, ByteArrayAndItsReference) {
  const auto encoded = bytes({0x09, 0x05, 0x01, 0x0C, 0x05, 0xDE, 0xAD, 0x0C, 0x02});
  const AmfValue decoded = decodeOrFail(encoded);
  const auto& dense = decoded.asArray()->dense;
  EXPECT_EQ(*dense[0].asBytes(), bytes({0xDE, 0xAD}));
  EXPECT_EQ(*dense[1].asBytes(), bytes({0xDE, 0xAD}));
  EXPECT_EQ(encodeAmf3(AmfValue::bytes(bytes({0xDE, 0xAD}))), bytes({0x0C, 0x05, 0xDE, 0xAD}));
}

// Brings the tables into play together: two objects of one class share traits although their
// members hold different kinds, and "label" occurs both as a member name and as a value, which use
// the same string table. The accented text takes five bytes for four letters, so a length counted
// in characters would go wrong.
AmfValue nestedSample() {
  AmfArray inner = AmfArray::of(
      {AmfValue::integer(-7), AmfValue::number(1e-300), AmfValue::bytes(bytes({0, 1, 2, 255})), AmfValue::undefined()});
  inner.associative.push_back({"label", AmfValue::string("caf\xC3\xA9")});
  AmfObject anonymous =
      AmfObject::anonymous({{"list", inner}, {"label", AmfValue::string("caf\xC3\xA9")}, {"none", AmfValue::null()}});
  return AmfArray::of({
      AmfObject::sealed("a.b::C", {{"child", anonymous},
                                   {"flag", AmfValue::boolean(false)},
                                   {"max", AmfValue::integer(amf3::kIntegerMax)},
                                   {"min", AmfValue::integer(amf3::kIntegerMin)}}),
      AmfObject::sealed("a.b::C", {{"child", AmfValue::null()},
                                   {"flag", AmfValue::boolean(true)},
                                   {"max", AmfValue::integer(0)},
                                   {"min", AmfValue::string("")}}),
      AmfValue::string("label"),
  });
}

TEST(Amf3RoundTrip, NestedValuesComeBackEqual) {
  const AmfValue value = nestedSample();
  // Only equality is checked here, so this covers nesting and references but not the exact bytes,
  // which the tests above pin down.
  EXPECT_EQ(decodeOrFail(encodeAmf3(value)), value);
}

TEST(Amf3RoundTrip, IntegersBeyond29BitsComeBackAsEqualDoubles) {
  const AmfValue value = AmfArray::of({AmfValue::integer(INT32_MAX), AmfValue::integer(INT32_MIN)});
  const AmfValue decoded = decodeOrFail(encodeAmf3(value));
  // The expected values are built with number() because the kind does change on the way. Nothing
  // is lost, as a double holds each 32-bit integer exactly.
  EXPECT_EQ(decoded, AmfArray::of({AmfValue::number(INT32_MAX), AmfValue::number(INT32_MIN)}));
  EXPECT_EQ(decoded.asArray()->dense[1].asInt32(), INT32_MIN);
}

TEST(Amf3RoundTrip, PlayerRecordThroughDeflateKeepsEveryField) {
  const std::string className = "com.oakrim.sudoku.utils::PlayerInfoStoredData";
  const AmfValue record = AmfObject::sealed(className, {{"bestTime0", AmfValue::integer(2147483647)},
                                                        {"bestPoint0", AmfValue::integer(0)},
                                                        {"sound", AmfValue::boolean(true)},
                                                        {"gametime", AmfValue::integer(-1)},
                                                        {"numbers", AmfValue::string("1,2,3/4,5,6")},
                                                        {"spaces", AmfValue::string("")},
                                                        {"firstTime", AmfValue::boolean(false)}});
  // Goes through raw deflate and back before decoding, so a lost or altered byte in either layer
  // shows up in the fields.
  const auto compressed = deflateRaw(encodeAmf3(record));
  std::string error;
  const auto inflated = inflateRaw(compressed, kDefaultInflateCap, &error);
  ASSERT_TRUE(inflated) << error;
  const AmfValue decoded = decodeOrFail(*inflated);
  const AmfObject* object = decoded.asObject();
  ASSERT_TRUE(object);
  EXPECT_EQ(object->className, className);
  // The largest 32-bit integer does not fit 29 bits, so this field changes its kind, while
  // asInt32() still gives the stored number.
  EXPECT_EQ(object->find("bestTime0")->kind(), AmfValue::Kind::Double);
  EXPECT_EQ(object->find("bestTime0")->asInt32(), 2147483647);
  EXPECT_EQ(object->find("gametime")->asInt32(), -1);
  EXPECT_EQ(*object->find("numbers")->asString(), "1,2,3/4,5,6");
  EXPECT_EQ(object->find("firstTime")->asBool(), false);
  // A member that was never written is found as nullptr, not as an undefined value, so callers can
  // tell the two apart.
  EXPECT_EQ(object->find("usednumbers"), nullptr);
  // The kinds differ, but the double read back for bestTime0 must encode to the same bytes as the
  // integer did; saving a loaded record again leaves it unchanged.
  EXPECT_EQ(encodeAmf3(decoded), encodeAmf3(record));
}

// An empty name ends a list of named values, so a member called "" would be read as that end. The
// encoder answers with an empty vector, which cannot be mistaken for a value, since even null
// takes one byte.
TEST(Amf3Encoder, RefusesWhatTheFormatCannotSay) {
  EXPECT_TRUE(encodeAmf3(AmfObject::anonymous({{"", AmfValue::null()}})).empty());
  AmfArray array;
  array.associative.push_back({"", AmfValue::null()});
  // The bad name sits one level down, and still no bytes come back: a failure inside discards the
  // outer array too.
  EXPECT_TRUE(encodeAmf3(AmfArray::of({array})).empty());
}

}  // namespace
