#pragma once
// Reads the server's campaign document (one JSON object) into a Campain.
//
// The document comes from outside. Its size and depth are limited; a document that is not a
// JSON object, or has no usable `campaignId` (a non-empty text, or a number taken as its text),
// gives none. Other fields of the wrong type count as absent (texts "", integers 0), with a log
// line. `displayInterval` and `maxVisualization` beyond 32 bits are clamped; `lastUpdate`, a
// change stamp only ever compared, wraps at 32 bits. Fractions are cut off.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "mobile/crosspromotion/Campain.h"

namespace mobile::crosspromotion {

inline constexpr std::size_t MAX_CAMPAIGN_BYTES = 64 * 1024;
inline constexpr std::size_t MAX_CAMPAIGN_DEPTH = 16;

// The campaign with its showing count 0 and its moment not set; none (and the reason in
// `error`) when the document is refused.
std::optional<Campain> parseCampaign(std::string_view body, std::string* error = nullptr);

}  // namespace mobile::crosspromotion
