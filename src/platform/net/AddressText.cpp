#include "platform/net/AddressText.h"

namespace platform::net {

std::string withoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

std::string replacedOnce(std::string text, std::string_view placeholder, std::string_view value) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

bool isPlainQueryValue(std::string_view value) {
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '#' || c == '&' || c == '?' || c == '%' || c == '+' || c == '=') return false;
  }
  return true;
}

}  // namespace platform::net
