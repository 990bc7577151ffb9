#pragma once
// Type markers and integer bounds of the AMF 3 format, shared by its encoder and decoder.

#include <cstdint>

namespace platform::codec::amf3 {

enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDocument = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUint = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

// U29: an unsigned integer of at most 29 bits in one to four bytes.
inline constexpr std::uint32_t kU29Max = 0x1FFFFFFF;
// The integer type holds a signed 29-bit value; anything else travels as a double.
inline constexpr std::int32_t kIntegerMin = -(1 << 28);
inline constexpr std::int32_t kIntegerMax = (1 << 28) - 1;
// Lengths, counts and reference indices share a U29 with one flag bit.
inline constexpr std::uint32_t kLengthMax = kU29Max >> 1;

// Low bits of an object header (U29O): inline object, inline traits, externalizable traits.
inline constexpr std::uint32_t kInlineFlag = 0x01;
inline constexpr std::uint32_t kInlineTraitsFlag = 0x02;
inline constexpr std::uint32_t kExternalizableFlag = 0x04;
inline constexpr std::uint32_t kDynamicFlag = 0x08;
inline constexpr int kSealedCountShift = 4;
inline constexpr int kTraitsIndexShift = 2;
inline constexpr std::uint32_t kSealedCountMax = kU29Max >> kSealedCountShift;
inline constexpr std::uint32_t kTraitsIndexMax = kU29Max >> kTraitsIndexShift;

}  // namespace platform::codec::amf3
