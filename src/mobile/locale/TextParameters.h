#pragma once
// The {0}, {1} ... markers of a localised text and the values that replace them.

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mobile::locale {

using TextParameters = std::vector<std::string>;

// Replaces every "{i}" by parameters[i] in one pass over `text`, so a parameter's own text is
// never searched for markers. Markers without a parameter stay as written. Markers are read as
// placeholdersOf reads them (decimal, no leading zero).
std::string substituteParameters(std::string_view text, const TextParameters& parameters);

namespace detail {
inline std::string parameterText(std::string_view text) { return std::string(text); }
inline std::string parameterText(const char* text) { return text ? std::string(text) : std::string(); }
inline std::string parameterText(const std::string& text) { return text; }
template <typename Number>
requires(std::is_arithmetic_v<Number> && !std::same_as<Number, bool> && !std::same_as<Number, char>) std::string
    parameterText(Number value) {
  // Shortest form that reads back as the same number: 5 gives "5", 0.5 gives "0.5".
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace detail

// Builds a parameter list from texts and numbers: parameters("Sudoku", 3).
template <typename... Values>
TextParameters parameters(const Values&... values) {
  return TextParameters{detail::parameterText(values)...};
}

}  // namespace mobile::locale
