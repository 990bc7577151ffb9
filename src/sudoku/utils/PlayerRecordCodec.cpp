#include "sudoku/utils/PlayerRecordCodec.h"

#include "platform/codec/DeflatedAmf3.h"

namespace sudoku::utils {

namespace {

// The record is one flat object; the limits only stop hostile files from costing much.
constexpr platform::codec::Amf3Limits kLimits{.maxDepth = 4, .maxDecodedBytes = 4u * 1024u * 1024u};

}  // namespace

std::vector<std::uint8_t> PlayerRecordCodec::encode(const PlayerInfoStoredData& record) {
  return platform::codec::encodeDeflatedAmf3(record.toAmf());
}

std::optional<PlayerInfoStoredData> PlayerRecordCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
  const auto value = platform::codec::decodeDeflatedAmf3(bytes, MAX_INFLATED_BYTES, kLimits, error);
  if (!value) return std::nullopt;
  std::string reason;
  auto record = PlayerInfoStoredData::fromAmf(*value, &reason);
  if (!record) error = "it is not a player record: " + reason;
  return record;
}

}  // namespace sudoku::utils
