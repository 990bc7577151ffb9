#pragma once
// One AMF 3 value compressed as raw DEFLATE: how the game's small save files are stored.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/codec/AmfValue.h"

namespace platform::codec {

// Empty when the value cannot be written as AMF 3.
std::vector<std::uint8_t> encodeDeflatedAmf3(const AmfValue& value);

// The value, or none with `error` saying why ("it does not inflate: …", "it does not decode as
// AMF 3: …"). At most `maxInflatedBytes` are inflated, and the decoding keeps to `limits`.
std::optional<AmfValue> decodeDeflatedAmf3(std::span<const std::uint8_t> bytes, std::size_t maxInflatedBytes,
                                           const Amf3Limits& limits, std::string& error);

}  // namespace platform::codec
