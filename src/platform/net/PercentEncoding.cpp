/*
 * Escapes text byte by byte, so a non-ASCII UTF-8 character yields one %XX per byte and a '%'
 * already present becomes %25.
 */
#include "platform/net/PercentEncoding.h"

namespace platform::net {

std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '.' || byte == '_' || byte == '~') {
      encoded += c;
    } else {
      encoded += '%';
      // The two halves of the byte index the digits: 0x20 gives '2' and '0'.
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace platform::net
