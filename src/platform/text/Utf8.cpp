/*
 * Uses GLib to make byte strings valid UTF-8 and to raise text to upper case, with an ASCII-only
 * path for input that fails validation.
 */
#include "platform/text/Utf8.h"

#include <glib.h>

#include <algorithm>

namespace platform::text {
namespace {
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
}

std::string toValidUtf8(std::string_view bytes, bool& replaced) {
  replaced = false;
  std::string out;
  out.reserve(bytes.size());
  const char* position = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  while (position < end) {
    const char* validEnd = nullptr;
    // On failure validEnd points at the first bad byte. The valid part before it is copied, that
    // one byte is replaced and scanning resumes behind it, so "a", 0xFF, "b" becomes "a", U+FFFD,
    // "b".
    if (g_utf8_validate(position, end - position, &validEnd)) {
      out.append(position, end);
      break;
    }
    out.append(position, validEnd);
    out += REPLACEMENT_CHARACTER;
    replaced = true;
    position = validEnd + 1;
  }
  return out;
}

std::string toUpper(std::string_view text) {
  if (text.empty()) return {};
  const auto length = static_cast<gssize>(text.size());
  if (!g_utf8_validate(text.data(), length, nullptr)) {
    std::string ascii(text);
    std::transform(ascii.begin(), ascii.end(), ascii.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return ascii;
  }
  gchar* upper = g_utf8_strup(text.data(), length);
  // Copied before the GLib buffer is freed; the result may be longer than the input.
  std::string result = upper ? upper : std::string(text);
  g_free(upper);
  return result;
}

}  // namespace platform::text
