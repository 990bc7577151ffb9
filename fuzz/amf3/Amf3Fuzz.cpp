// Untrusted AMF 3 bytes: decoding must never crash, and whatever decodes must survive
// being written again and read back, as a loaded record does on its next save.
#include <cstdint>
#include <cstdlib>

#include "platform/codec/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::codec;
  const auto value = decodeAmf3({data, size});
  if (!value) return 0;
  const auto encoded = encodeAmf3(*value);
  if (encoded.empty()) std::abort();
  const auto again = decodeAmf3(encoded);
  if (!again) std::abort();
  if (encodeAmf3(*again) != encoded) std::abort();
  return 0;
}
