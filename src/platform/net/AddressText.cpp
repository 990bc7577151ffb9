/*
 * Cuts, fills and checks address text without touching the network. The functions share no state
 * and answer a bad address with an empty string or a bool. fileAddress() takes its segments
 * through percentEncoded(); originOf() and climbsUp() scan the text by hand and lower-case a copy,
 * so letter case does not change their answers.
 */
#include "platform/net/AddressText.h"

#include <algorithm>
#include <cctype>

#include "platform/net/PercentEncoding.h"

namespace platform::net {

std::string withoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// The search runs once, so a placeholder inside `value` is not expanded again; a text without the
// placeholder comes back unchanged.
std::string replacedOnce(std::string text, std::string_view placeholder, std::string_view value) {
  const auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

// An empty value passes; bytes of 0x7F and above fail, so non-ASCII UTF-8 text is refused.
bool isPlainQueryValue(std::string_view value) {
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || c == '#' || c == '&' || c == '?' || c == '%' || c == '+' || c == '=') return false;
  }
  return true;
}

std::string fileAddress(std::string_view nativePath) {
  // Each segment is encoded, the slashes between them stay.
  std::string out = "file://";
  for (std::size_t from = 0;;) {
    const std::size_t slash = nativePath.find('/', from);
    out += percentEncoded(nativePath.substr(from, slash == std::string_view::npos ? slash : slash - from));
    if (slash == std::string_view::npos) break;
    out += '/';
    from = slash + 1;
  }
  return out;
}

std::string originOf(std::string_view address) {
  const auto schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return "";
  for (std::size_t i = 0; i < schemeEnd; ++i) {
    const auto u = static_cast<unsigned char>(address[i]);
    const bool valid = std::isalpha(u) || (i > 0 && (std::isdigit(u) || u == '+' || u == '-' || u == '.'));
    if (!valid) return "";
  }
  const std::size_t hostStart = schemeEnd + 3;
  const std::size_t hostEnd = std::min(address.find_first_of("/?#\\", hostStart), address.size());
  std::string_view authority = address.substr(hostStart, hostEnd - hostStart);
  // Credentials before the host would make "http://maker@elsewhere" look like the maker's.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return "";
  std::string origin(address.substr(0, hostStart));
  origin += authority;
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return origin;
}

bool climbsUp(std::string_view address) {
  const std::string_view path = address.substr(0, std::min(address.find_first_of("?#"), address.size()));
  std::string lowered(path);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* dots : {"..", ".%2e", "%2e.", "%2e%2e"}) {
    const std::string segment = dots;
    // The search goes on after a match that is no whole segment: in "/a..b/.." the hit at 2 fails
    // both tests, the one at 6 passes them.
    for (auto at = lowered.find(segment); at != std::string::npos; at = lowered.find(segment, at + 1)) {
      const bool startsSegment = at == 0 || lowered[at - 1] == '/' || lowered[at - 1] == '\\';
      const std::size_t end = at + segment.size();
      const bool endsSegment = end == lowered.size() || lowered[end] == '/' || lowered[end] == '\\';
      if (startsSegment && endsSegment) return true;
    }
  }
  return false;
}

}  // namespace platform::net
