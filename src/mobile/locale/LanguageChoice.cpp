/*
 * Matches the front entry of the device's list against the supported codes, case-sensitively.
 */
#include "mobile/locale/LanguageChoice.h"

#include <algorithm>

namespace mobile::locale {

bool isSupportedLanguage(std::string_view code) {
  return std::find(SUPPORTED_LANGUAGES.begin(), SUPPORTED_LANGUAGES.end(), code) != SUPPORTED_LANGUAGES.end();
}

std::string chooseLanguage(const std::vector<std::string>& preferredLanguages) {
  if (preferredLanguages.empty()) return std::string(DEFAULT_LANGUAGE);
  // "pt-BR" gives "pt"; "PT-br" gives "PT", which matches no code and ends as "en". An entry
  // shorter than two characters is taken whole.
  const std::string prefix = preferredLanguages.front().substr(0, 2);
  if (prefix.find("zh") != std::string::npos) return "zh";
  if (prefix.find("pt") != std::string::npos) return "pt";
  if (!isSupportedLanguage(prefix)) return std::string(DEFAULT_LANGUAGE);
  return prefix;
}

}  // namespace mobile::locale
