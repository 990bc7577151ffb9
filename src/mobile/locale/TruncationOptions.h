#pragma once
// How a laid-out text may be cut short. The game's texts are never cut: the default has no
// line limit.

#include <string>

namespace mobile::locale {

struct TruncationOptions {
  static constexpr int NO_LINE_COUNT_LIMIT = -1;

  std::string truncationIndicator = "\xE2\x80\xA6";  // "…"
  int lineCountLimit = NO_LINE_COUNT_LIMIT;

  friend bool operator==(const TruncationOptions&, const TruncationOptions&) = default;
};

}  // namespace mobile::locale
