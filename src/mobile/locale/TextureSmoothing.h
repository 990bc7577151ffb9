#pragma once
// The texture smoothing modes a rendered text accepts.

#include <string>
#include <string_view>

namespace mobile::locale {

inline constexpr std::string_view SMOOTHING_NONE = "none";
inline constexpr std::string_view SMOOTHING_BILINEAR = "bilinear";
inline constexpr std::string_view SMOOTHING_TRILINEAR = "trilinear";

bool isValidSmoothing(std::string_view mode);
// `mode` itself; throws std::invalid_argument "Invalid smoothing mode: " + mode for any other.
std::string checkedSmoothing(std::string_view mode);
// Whether the texture is sampled between pixels (everything but "none").
bool smoothes(std::string_view mode);

}  // namespace mobile::locale
