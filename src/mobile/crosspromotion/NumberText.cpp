#include "mobile/crosspromotion/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace mobile::crosspromotion {

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Exact below 2^53: milliseconds since the epoch stay far below it.
  if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
    return std::to_string(static_cast<std::int64_t>(value));
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace mobile::crosspromotion
