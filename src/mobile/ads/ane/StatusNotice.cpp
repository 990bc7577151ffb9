/*
 * Turns the two texts of a native status call into a StatusNotice. The code is cut at its first
 * underscore into origin and callback, which choose the ad kind and the event type; the level is
 * cut at each underscore into identifier, view index and, for a failed load, an error code. So
 * "banner_onFailedToReceiveAd" with "2_0_7" gives banner 2, view 0, failedToReceiveAd and code
 * "7".
 */
#include "mobile/ads/ane/StatusNotice.h"

#include <limits>
#include <vector>

namespace mobile::ads::ane {
namespace {

constexpr std::string_view kFailedToReceiveAd = "onFailedToReceiveAd";

// Gives at least one piece, so parseStatusNotice() can read pieces[0] unchecked; "5_" gives "5"
// and an empty piece. The views point into `text` and must not outlive it.
std::vector<std::string_view> splitPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('_', start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// An optional sign and the digits that follow it; whatever comes after them is ignored, as the
// native side's own reader does. No digit at all, or a value beyond 32 bits, gives none.
std::optional<std::int32_t> leadingInteger(std::string_view piece) {
  std::size_t at = 0;
  bool negative = false;
  if (at < piece.size() && (piece[at] == '+' || piece[at] == '-')) {
    negative = piece[at] == '-';
    ++at;
  }
  // The negative range reaches one further: "-2147483648" passes, "2147483648" gives none.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; at < piece.size() && piece[at] >= '0' && piece[at] <= '9'; ++at, ++digits) {
    value = value * 10 + (piece[at] - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > limit) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -value : value);
}

AdKind kindOfOrigin(std::string_view origin) {
  if (origin == "banner") return AdKind::Banner;
  if (origin == "interstitial") return AdKind::Interstitial;
  if (origin == "mediumRectAd") return AdKind::MediumRect;
  // An origin not listed above counts as full-screen; there is no error for it.
  return AdKind::Fullscreen;
}

}  // namespace

std::string eventTypeForCallback(std::string_view callback) {
  struct Entry {
    std::string_view callback;
    std::string_view eventType;
  };
  static constexpr Entry table[] = {{"onReceivedAd", "receivedAd"},       {kFailedToReceiveAd, "failedToReceiveAd"},
                                    {"onPresentScreen", "presentScreen"}, {"onLeaveApplication", "leaveApplication"},
                                    {"onDismissScreen", "dismissScreen"}, {"onNoFill", "noFill"}};
  for (const auto& entry : table) {
    if (entry.callback == callback) return std::string(entry.eventType);
  }
  // An unlisted callback becomes the event type under its own name.
  return std::string(callback);
}

// `error` is written only when no notice is returned.
std::optional<StatusNotice> parseStatusNotice(std::string_view code, std::string_view level, std::string& error) {
  const auto separator = code.find('_');
  if (separator == std::string_view::npos) {
    error = "status notice without a callback name: " + std::string(code);
    return std::nullopt;
  }
  StatusNotice notice;
  notice.origin = std::string(code.substr(0, separator));
  notice.callback = std::string(code.substr(separator + 1));
  notice.kind = kindOfOrigin(notice.origin);
  notice.eventType = eventTypeForCallback(notice.callback);

  const auto pieces = splitPieces(level);
  const auto id = leadingInteger(pieces[0]);
  if (!id) {
    error = "status notice " + std::string(code) + " without an ad identifier: " + std::string(level);
    return std::nullopt;
  }
  const auto viewIndex = pieces.size() > 1 ? leadingInteger(pieces[1]) : std::nullopt;
  if (!viewIndex) {
    error = "status notice " + std::string(code) + " without a view index: " + std::string(level);
    return std::nullopt;
  }
  notice.id = *id;
  notice.viewIndex = *viewIndex;
  if (notice.callback == kFailedToReceiveAd && pieces.size() > 2) notice.errorCode = std::string(pieces[2]);
  return notice;
}

}  // namespace mobile::ads::ane
