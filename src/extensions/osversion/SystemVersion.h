#pragma once
// The version part of the runtime's system text, as the operating-system-version extension
// reports it.

#include <string>
#include <string_view>

namespace extensions {

// "iPhone OS 17.1" -> "17.1", "Android 13" -> "13": the run of digits and dots from the first
// digit, without a trailing dot. "" when the text holds no digit.
std::string versionTextOf(std::string_view systemText);

// "17.1.2" -> 17.1: the leading decimal number of a version text; 0 when there is none.
double versionNumberOf(std::string_view versionText);

}  // namespace extensions
