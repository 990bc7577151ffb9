/*
 * Fills numbered markers in a text during a single left-to-right scan. substituteParameters finds
 * each opening brace, and markerAt decides whether a well-formed marker starts there and how many
 * characters it covers.
 */
#include "mobile/locale/TextParameters.h"

namespace mobile::locale {
namespace {

// Same bound as the parser's marker reader: keeps the index inside an int.
constexpr std::size_t kMaxIndexDigits = 6;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Marker {
  int index = -1;
  std::size_t length = 0;
};

// For "{12}" with open = 0, end stops at 3, giving index 12 and length 4. A malformed marker
// returns the default index -1, which the caller treats like an index without a value.
Marker markerAt(std::string_view text, std::size_t open) {
  std::size_t end = open + 1;
  while (end < text.size() && isDigit(text[end])) ++end;
  const std::size_t digits = end - open - 1;
  if (digits == 0 || digits > kMaxIndexDigits || end >= text.size() || text[end] != '}') return {};
  if (digits > 1 && text[open + 1] == '0') return {};
  int index = 0;
  for (std::size_t i = open + 1; i < end; ++i) index = index * 10 + (text[i] - '0');
  return {index, end - open + 1};
}

}  // namespace

std::string substituteParameters(std::string_view text, const TextParameters& parameters) {
  if (parameters.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', from)) {
    const Marker marker = markerAt(text, open);
    if (marker.index < 0 || static_cast<std::size_t>(marker.index) >= parameters.size()) {
      // Copies only through the brace, so in "{{0}" the second brace is still tried as a marker.
      out.append(text.substr(from, open + 1 - from));
      from = open + 1;
      continue;
    }
    out.append(text.substr(from, open - from));
    out.append(parameters[static_cast<std::size_t>(marker.index)]);
    from = open + marker.length;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace mobile::locale
