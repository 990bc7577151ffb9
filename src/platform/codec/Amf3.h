#pragma once
// AMF 3 (Adobe's Action Message Format, version 3): one value to bytes and back.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/AmfValue.h"

namespace platform::codec {

// Writes `value` as one AMF 3 value, with string and traits references as Flash Player
// writes them. Objects are never written as object references: the value model has no
// identity, and inlining every object is always valid. An empty result means the value
// cannot be written (an empty dynamic or associative name, or a length or count beyond
// AMF 3's 2^28 - 1); no value of the game comes near either.
std::vector<std::uint8_t> encodeAmf3(const AmfValue& value);

// Bounds for decoding untrusted bytes.
struct Amf3Limits {
  // Levels of arrays and objects, the outermost value counting as level 1.
  std::size_t maxDepth = 64;
  // An estimate of the memory the decoded tree takes. References copy the value they point
  // at, so a few bytes of references could otherwise expand into gigabytes.
  std::size_t maxDecodedBytes = 64u * 1024u * 1024u;
};

// Reads exactly one AMF 3 value covering all of `bytes`. Bad input (truncated, lengths or
// references out of range, nesting or size above `limits`, unsupported types such as
// dates, XML, vectors or externalizable objects, bytes after the value) gives nullopt and,
// when `error` is given, a sentence saying why. Never reads past the end.
std::optional<AmfValue> decodeAmf3(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                   const Amf3Limits& limits = {});

}  // namespace platform::codec
