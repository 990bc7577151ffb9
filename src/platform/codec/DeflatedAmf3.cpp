/*
 * Chains the AMF 3 codec with raw DEFLATE, and prefixes each decoding error with the stage that
 * failed.
 */
#include "platform/codec/DeflatedAmf3.h"

#include "platform/codec/Deflate.h"

namespace platform::codec {

std::vector<std::uint8_t> encodeDeflatedAmf3(const AmfValue& value) {
  const auto amf = encodeAmf3(value);
  // Compressing an empty buffer would give a valid two-byte stream and hide the encoding failure.
  if (amf.empty()) return {};
  return deflateRaw(amf);
}

std::optional<AmfValue> decodeDeflatedAmf3(std::span<const std::uint8_t> bytes, std::size_t maxInflatedBytes,
                                           const Amf3Limits& limits, std::string& error) {
  std::string reason;
  const auto inflated = inflateRaw(bytes, maxInflatedBytes, &reason);
  if (!inflated) {
    error = "it does not inflate: " + reason;
    return std::nullopt;
  }
  auto value = decodeAmf3(*inflated, &reason, limits);
  // error is written only on failure, so it keeps its old text on success.
  if (!value) error = "it does not decode as AMF 3: " + reason;
  return value;
}

}  // namespace platform::codec
