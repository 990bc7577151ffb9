#include "platform/text/Utf8.h"

#include <glib.h>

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

}  // namespace platform::text
