#include "sudoku/utils/PlayerRecordCodec.h"

#include "platform/codec/Amf3.h"
#include "platform/codec/Deflate.h"

namespace sudoku::utils {

namespace {

// The record is one flat object; the limits only stop hostile files from costing much.
constexpr platform::codec::Amf3Limits kLimits{.maxDepth = 4, .maxDecodedBytes = 4u * 1024u * 1024u};

}  // namespace

std::vector<std::uint8_t> PlayerRecordCodec::encode(const PlayerInfoStoredData& record) {
  const auto amf = platform::codec::encodeAmf3(record.toAmf());
  if (amf.empty()) return {};
  return platform::codec::deflateRaw(amf);
}

std::optional<PlayerInfoStoredData> PlayerRecordCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
  std::string reason;
  const auto inflated = platform::codec::inflateRaw(bytes, MAX_INFLATED_BYTES, &reason);
  if (!inflated) {
    error = "it does not inflate: " + reason;
    return std::nullopt;
  }
  const auto value = platform::codec::decodeAmf3(*inflated, &reason, kLimits);
  if (!value) {
    error = "it does not decode as AMF 3: " + reason;
    return std::nullopt;
  }
  auto record = PlayerInfoStoredData::fromAmf(*value, &reason);
  if (!record) error = "it is not a player record: " + reason;
  return record;
}

}  // namespace sudoku::utils
