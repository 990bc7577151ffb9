#pragma once
// The bytes of the record file: the record as one AMF 3 typed object, compressed with raw
// DEFLATE.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sudoku/utils/PlayerInfoStoredData.h"

namespace sudoku::utils {

class PlayerRecordCodec {
 public:
  // A real record inflates to a few kilobytes; anything far beyond is not one of ours.
  static constexpr std::size_t MAX_INFLATED_BYTES = 1024u * 1024u;

  // Empty when the record cannot be encoded or compressed (logged by the codec).
  static std::vector<std::uint8_t> encode(const PlayerInfoStoredData& record);

  // The file's bytes are untrusted: a stream that does not inflate, does not decode as one AMF 3
  // value, or is not a record gives nullopt and the reason in `error`.
  static std::optional<PlayerInfoStoredData> decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace sudoku::utils
