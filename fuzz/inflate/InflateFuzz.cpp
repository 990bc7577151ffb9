// The way a record file is read: inflate with a cap, then decode the AMF 3 inside.
#include <cstdint>
#include <cstdlib>

#include "platform/codec/Amf3.h"
#include "platform/codec/Deflate.h"

namespace {
// Small enough that the fuzzer tries many inputs, large enough for a real record.
constexpr std::size_t kCap = 256 * 1024;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::codec;
  const auto inflated = inflateRaw({data, size}, kCap);
  if (!inflated) return 0;
  if (inflated->size() > kCap) std::abort();
  decodeAmf3(*inflated);
  return 0;
}
