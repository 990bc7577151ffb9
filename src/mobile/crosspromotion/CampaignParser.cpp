/*
 * Turns an untrusted JSON text into a Campain in two stages. The first can refuse the whole
 * document, for its size, syntax, shape or id; the second fills the fields and replaces unusable
 * values with defaults instead of refusing. The helpers text and integer carry that leniency,
 * while campaignId reports a missing id to the caller.
 */
#include "mobile/crosspromotion/CampaignParser.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "mobile/crosspromotion/NumberText.h"
#include "platform/codec/Json.h"
#include "platform/core/Log.h"

namespace mobile::crosspromotion {
namespace {

using nlohmann::json;

constexpr const char* kLog = "Crosspromotion";

void note(const std::string& message) { platform::log::warn(kLog, "campaign document: " + message); }

std::string text(const json& document, const char* key) {
  const auto it = document.find(key);
  // An absent key is silent; a present value of another type, null included, is logged.
  if (it == document.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  note(std::string(key) + " is not a text; taken as \"\"");
  return "";
}

// The value cut to a whole number, or none when it is not a number.
std::optional<double> wholeNumber(const json& value) {
  // is_number_integer() is also true for unsigned values, so they are excluded here and read as
  // uint64 below.
  if (value.is_number_integer() && !value.is_number_unsigned()) return static_cast<double>(value.get<std::int64_t>());
  if (value.is_number_unsigned()) return static_cast<double>(value.get<std::uint64_t>());
  if (value.is_number_float()) return std::trunc(value.get<double>());
  return std::nullopt;
}

// Clamp stops at the nearest 32-bit limit, while Wrap keeps the low 32 bits: 4294967297 becomes
// 2147483647 with Clamp and 1 with Wrap.
enum class Range { Clamp, Wrap };

std::int32_t integer(const json& document, const char* key, Range range) {
  const auto it = document.find(key);
  if (it == document.end() || it->is_null()) return 0;
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  // Exact integers first: a double loses the low bits of large stamps.
  if (range == Range::Wrap && it->is_number_integer()) {
    // Going through uint64 makes the cut well defined for negatives too: -1 stays -1, and
    // 5000000000 becomes 705032704.
    const auto bits = it->is_number_unsigned() ? it->get<std::uint64_t>()
                                               : static_cast<std::uint64_t>(it->get<std::int64_t>());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  }
  const auto number = wholeNumber(*it);
  if (!number) {
    note(std::string(key) + " is not a number; taken as 0");
    return 0;
  }
  if (it->is_number_float() && *number != it->get<double>()) note(std::string(key) + " has a fraction; it is cut off");
  // Tested before the cast, because converting an out-of-range double to int32 is undefined.
  if (*number >= kMin && *number <= kMax) return static_cast<std::int32_t>(*number);
  if (range == Range::Clamp) {
    note(std::string(key) + " " + numberText(*number) + " is out of range; clamped");
    return *number < kMin ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
  }
  // Only floating-point numbers get this far. -4294967301.0 leaves -5, which is raised to
  // 4294967291 so that it fits uint32, and ends as -5.
  const double wrapped = std::fmod(*number, 4294967296.0);
  const double positive = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(positive));
}

std::optional<std::string> campaignId(const json& document) {
  const auto it = document.find("campaignId");
  if (it == document.end()) return std::nullopt;
  if (it->is_string()) {
    auto id = it->get<std::string>();
    if (id.empty()) return std::nullopt;
    return id;
  }
  // Unsigned comes first: ids above the int64 range would turn negative in the signed branch.
  if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  if (it->is_number_float()) return numberText(it->get<double>());
  return std::nullopt;
}

}  // namespace

std::optional<Campain> parseCampaign(std::string_view body, std::string* error) {
  auto refuse = [&](const std::string& why) -> std::optional<Campain> {
    // error may be null, and it is left untouched when the document is accepted.
    if (error) *error = why;
    return std::nullopt;
  };
  // Checked before parsing, so an oversized body costs no parsing work.
  if (body.size() > MAX_CAMPAIGN_BYTES)
    return refuse("the document is larger than " + std::to_string(MAX_CAMPAIGN_BYTES) + " bytes");
  std::string parseError;
  const auto document = platform::codec::parseJson(body, &parseError, MAX_CAMPAIGN_DEPTH);
  if (!document) return refuse("not JSON: " + parseError);
  if (!document->is_object()) return refuse("not a JSON object");
  const auto id = campaignId(*document);
  if (!id) return refuse("no campaignId (a non-empty text or a number)");

  // Nothing below refuses the document, so a caller never gets a half-filled campaign.
  Campain campaign;
  campaign.setId(*id);
  campaign.setCrossPromotionEnum(text(*document, "crossPromotionTypeEnum"));
  campaign.setInterval(integer(*document, "displayInterval", Range::Clamp));
  campaign.setCrossPromotionValue(text(*document, "crossPromotionValue"));
  campaign.setImageURL(text(*document, "imageURL"));
  campaign.setMaxVisualization(integer(*document, "maxVisualization", Range::Clamp));
  campaign.setLastUpdate(integer(*document, "lastUpdate", Range::Wrap));
  campaign.setCurrentVisualization(0);
  return campaign;
}

}  // namespace mobile::crosspromotion
