/*
 * Cuts the first run of digits and dots out of a system text and reads its leading decimal number.
 */
#include "extensions/osversion/SystemVersion.h"

#include <charconv>

namespace extensions {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string versionTextOf(std::string_view systemText) {
  std::size_t begin = 0;
  while (begin < systemText.size() && !isDigit(systemText[begin])) ++begin;
  // In "iPhone OS 17.1" begin is 10 and end becomes 14. Without a digit both equal the size, and
  // substr gives "".
  std::size_t end = begin;
  while (end < systemText.size() && (isDigit(systemText[end]) || systemText[end] == '.')) ++end;
  while (end > begin && systemText[end - 1] == '.') --end;
  return std::string(systemText.substr(begin, end - begin));
}

double versionNumberOf(std::string_view versionText) {
  double number = 0;
  // from_chars reads "17.1" of "17.1.2" and, unlike strtod, ignores the C locale's decimal mark.
  const auto [end, error] =
      std::from_chars(versionText.data(), versionText.data() + versionText.size(), number, std::chars_format::fixed);
  (void)end;
  // An empty text is an error for from_chars and gives 0.
  return error == std::errc() ? number : 0;
}

}  // namespace extensions
