#pragma once
// Which of the game's languages start-up uses, from the device's list of preferred languages.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mobile::locale {

// Every language the game ships texts for.
inline constexpr std::array<std::string_view, 16> SUPPORTED_LANGUAGES = {
    "pt", "es", "de", "it", "fr", "en", "nl", "sv", "zh", "ja", "ar", "ko", "ru", "tr", "fi", "pl"};
inline constexpr std::string_view DEFAULT_LANGUAGE = "en";

bool isSupportedLanguage(std::string_view code);

// Looks only at the first preferred language, and only at its first two characters: every
// Chinese variant reads the one Chinese file, every Portuguese one the Portuguese file, and
// anything unsupported (or no list at all) falls back to English.
std::string chooseLanguage(const std::vector<std::string>& preferredLanguages);

}  // namespace mobile::locale
