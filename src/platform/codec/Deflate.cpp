/*
 * Runs zlib over a whole buffer in memory, in both directions. Each loop hands over input in
 * slices that fit zlib's counters, grows the output by a chunk, then trims it to what was
 * produced. Here consumed counts the bytes handed to zlib, not those it has read; the unread rest
 * of a slice is in avail_in. Compression ends when zlib reports the end of the stream, while
 * decompression also stops on excess output, bad data or a standstill.
 */
#include "platform/codec/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

namespace platform::codec {
namespace {

// Negative window bits select a raw stream; 15 is the largest window RFC 1951 allows.
constexpr int kRawWindowBits = -15;
constexpr int kMemLevel = 8;
// Output room offered to zlib per call; the result can grow over many calls.
constexpr std::size_t kOutputChunk = 64 * 1024;
// zlib counts in uInt; larger spans are fed in slices of this size.
constexpr std::size_t kMaxSlice = std::numeric_limits<uInt>::max();

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Releases the zlib state on every way out of a function.
class InflateStream {
 public:
  // The stream struct is zeroed first, which makes zlib use its default allocator. End is called
  // only if this succeeded.
  InflateStream() { _ok = inflateInit2(&_z, kRawWindowBits) == Z_OK; }
  ~InflateStream() {
    if (_ok) inflateEnd(&_z);
  }
  // A copy would release the same zlib state twice.
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  bool ok() const { return _ok; }
  z_stream& z() { return _z; }

 private:
  z_stream _z{};
  bool _ok = false;
};

class DeflateStream {
 public:
  DeflateStream() {
    _ok = deflateInit2(&_z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~DeflateStream() {
    if (_ok) deflateEnd(&_z);
  }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
  bool ok() const { return _ok; }
  z_stream& z() { return _z; }

 private:
  z_stream _z{};
  bool _ok = false;
};

}  // namespace

std::vector<std::uint8_t> deflateRaw(std::span<const std::uint8_t> input) {
  DeflateStream stream;
  if (!stream.ok()) {
    log::warn("Deflate", "could not start the compressor");
    return {};
  }
  z_stream& z = stream.z();
  std::vector<std::uint8_t> out;
  std::size_t consumed = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    // A new slice is given only once the last one is read in full; replacing it earlier would lose
    // input.
    if (z.avail_in == 0 && consumed < input.size()) {
      const std::size_t slice = std::min(kMaxSlice, input.size() - consumed);
      // The cast is there because next_in may be declared as a pointer to non-const; zlib does not
      // write through it.
      z.next_in = const_cast<Bytef*>(input.data() + consumed);
      z.avail_in = static_cast<uInt>(slice);
      consumed += slice;
    }
    const std::size_t used = out.size();
    out.resize(used + kOutputChunk);
    z.next_out = out.data() + used;
    z.avail_out = static_cast<uInt>(kOutputChunk);
    // Z_FINISH may be passed only when the last slice has been handed over, and it then stays on
    // until the stream ends. Empty input gets it on the first call.
    const int flush = consumed == input.size() ? Z_FINISH : Z_NO_FLUSH;
    status = deflate(&z, flush);
    // Drops the unused tail, so that the next round appends straight after the real data.
    out.resize(out.size() - z.avail_out);
    if (status == Z_STREAM_ERROR) {
      log::warn("Deflate", "the compressor failed");
      return {};
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> inflateRaw(std::span<const std::uint8_t> input, std::size_t maxOutput,
                                                    std::string* error) {
  InflateStream stream;
  if (!stream.ok()) {
    setError(error, "could not start the decompressor");
    return std::nullopt;
  }
  z_stream& z = stream.z();
  std::vector<std::uint8_t> out;
  std::size_t consumed = 0;
  // One byte of room beyond the cap tells "exactly at the cap" from "above it".
  const std::size_t room = maxOutput == std::numeric_limits<std::size_t>::max() ? maxOutput : maxOutput + 1;
  for (;;) {
    if (z.avail_in == 0 && consumed < input.size()) {
      const std::size_t slice = std::min(kMaxSlice, input.size() - consumed);
      z.next_in = const_cast<Bytef*>(input.data() + consumed);
      z.avail_in = static_cast<uInt>(slice);
      consumed += slice;
    }
    const std::size_t used = out.size();
    // Earlier rounds leave used at or below maxOutput, so there is at least one byte of room. With
    // a cap of 100 and 100 bytes produced, the chunk is 1, and filling it proves the output too
    // large.
    const std::size_t chunk = std::min({kOutputChunk, room - used, kMaxSlice});
    out.resize(used + chunk);
    z.next_out = out.data() + used;
    z.avail_out = static_cast<uInt>(chunk);
    const uInt inBefore = z.avail_in;
    const int status = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = chunk - z.avail_out;
    out.resize(used + produced);
    // Tested before the status, so a stream that ends just past the cap is refused too.
    if (out.size() > maxOutput) {
      setError(error, "the inflated data is larger than " + std::to_string(maxOutput) + " bytes");
      return std::nullopt;
    }
    if (status == Z_STREAM_END) break;
    if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
      setError(error, std::string("corrupt DEFLATE stream: ") + (z.msg ? z.msg : "bad data"));
      return std::nullopt;
    }
    if (status == Z_MEM_ERROR) {
      setError(error, "out of memory while inflating");
      return std::nullopt;
    }
    // With room for output, zlib only stands still once the input has run out.
    const bool progress = produced > 0 || z.avail_in != inBefore;
    // Statuses not handled above end up here, so the loop cannot spin. Empty input also lands here
    // and is reported as truncated.
    if (!progress) {
      const bool inputUsedUp = z.avail_in == 0 && consumed == input.size();
      setError(error, inputUsedUp ? "truncated DEFLATE stream" : "the decompressor stopped making progress");
      return std::nullopt;
    }
  }
  if (z.avail_in != 0 || consumed != input.size()) {
    // Unread bytes of the current slice plus those never handed over: a 10-byte stream in a
    // 13-byte input leaves 3.
    const std::size_t left = z.avail_in + (input.size() - consumed);
    setError(error, std::to_string(left) + " bytes after the end of the DEFLATE stream");
    return std::nullopt;
  }
  return out;
}

}  // namespace platform::codec
