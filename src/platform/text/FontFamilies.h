#pragma once
// Which font families a text asks Pango for, and whether they are installed.

#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The name the game uses for its own font; it stands for the application's family list.
inline constexpr std::string_view APPLICATION_FONT_NAME = "Bitstream Cyberbit";

// Noto covers all sixteen languages: Latin, Cyrillic, Arabic, Han, kana and Hangul.
std::vector<std::string> applicationFamilies();

// The comma-separated family list for Pango: the application's families for an empty name
// or the application font's name, otherwise the name first with those families behind it.
// Han characters come from the first CJK family that has them, and the language attribute
// alone does not reach the Korean forms inside the Japanese font; so for Korean and
// Simplified Chinese the family of that region moves ahead of the other CJK families.
std::string familyListFor(std::string_view requested, const std::vector<std::string>& fallback,
                          std::string_view language = {});

// The families of `families` that fontconfig knows no font of.
std::vector<std::string> missingFamilies(const std::vector<std::string>& families);

}  // namespace platform::text
