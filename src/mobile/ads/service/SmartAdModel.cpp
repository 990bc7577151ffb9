#include "mobile/ads/service/SmartAdModel.h"

#include <algorithm>
#include <cctype>

namespace mobile::ads::service {

std::string FullbannerSize::validate(const std::string& text) {
  for (const char* name : {INTERSTITIAL, SIZE_300x250, SIZE_300x250_STRETCHED}) {
    if (text == name) return text;
  }
  return SIZE_300x250_STRETCHED;
}

std::string FullbannerType::validateIntertitialType(const std::optional<std::string>& text) {
  std::string upper = text.value_or("");
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper == TIME_IN_SECONDS || upper == TOTAL_ITERATIONS) return upper;
  return TIME_IN_SECONDS;
}

}  // namespace mobile::ads::service
