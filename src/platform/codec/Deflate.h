#pragma once
// Raw DEFLATE streams (RFC 1951): no zlib or gzip header, no checksum. The player record
// and the fat-finger file are stored this way.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::codec {

inline constexpr std::size_t kDefaultInflateCap = 64u * 1024u * 1024u;

// Compresses `input` into one complete raw DEFLATE stream. Empty input still gives a valid
// (two-byte) stream; an empty result means zlib could not start (out of memory) and is logged.
std::vector<std::uint8_t> deflateRaw(std::span<const std::uint8_t> input);

// Decompresses one complete raw DEFLATE stream. The input is untrusted: a corrupt or
// truncated stream, output above `maxOutput` bytes, or bytes left after the end of the
// stream all give nullopt and, when `error` is given, a sentence saying why.
std::optional<std::vector<std::uint8_t>> inflateRaw(std::span<const std::uint8_t> input,
                                                    std::size_t maxOutput = kDefaultInflateCap,
                                                    std::string* error = nullptr);

}  // namespace platform::codec
