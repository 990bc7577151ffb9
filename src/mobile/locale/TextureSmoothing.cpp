/*
 * Checks smoothing mode names by exact, case-sensitive comparison; checkedSmoothing relies on
 * isValidSmoothing and returns an owned copy.
 */
#include "mobile/locale/TextureSmoothing.h"

#include <stdexcept>

namespace mobile::locale {

bool isValidSmoothing(std::string_view mode) {
  return mode == SMOOTHING_NONE || mode == SMOOTHING_BILINEAR || mode == SMOOTHING_TRILINEAR;
}

std::string checkedSmoothing(std::string_view mode) {
  if (!isValidSmoothing(mode)) {
    throw std::invalid_argument("Invalid smoothing mode: " + std::string(mode));
  }
  return std::string(mode);
}

// Does not validate: any text but "none" gives true.
bool smoothes(std::string_view mode) { return mode != SMOOTHING_NONE; }

}  // namespace mobile::locale
