#pragma once
// What the timed in-game full-screen schedule keeps across runs in "adconf.bin": the time left
// until its next exhibition when the application last went to the background. The file is the
// record as one AMF 3 object, compressed as a raw DEFLATE stream; nothing else reads it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mobile::ads::controller {

struct FatFingerRecord {
  static constexpr const char* FILE_NAME = "adconf.bin";
  static constexpr const char* CLASS_NAME = "FatFingerRecord";
  static constexpr const char* FS_REMAINING = "fs_remaining";
  // A real record inflates to a few dozen bytes.
  static constexpr std::size_t MAX_INFLATED_BYTES = 64u * 1024u;
  static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u;

  // Milliseconds; 0 or less means a whole interval is to run. None: the record lacks the field.
  std::optional<double> fsRemaining;

  bool operator==(const FatFingerRecord&) const = default;

  // Empty when the record cannot be encoded or compressed.
  std::vector<std::uint8_t> encode() const;
  // The file's bytes are untrusted: a stream that does not inflate, does not decode as one
  // AMF 3 object, or holds a field that is not a finite number gives none and the reason.
  static std::optional<FatFingerRecord> decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace mobile::ads::controller
