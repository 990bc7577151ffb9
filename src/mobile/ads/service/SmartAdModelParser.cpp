/*
 * Reads an advertising configuration from JSON into a SmartAdModel, or yields nothing when the
 * document's structure is wrong. The entry point hands the text to parse, which checks the size,
 * decodes it and then walks the environment, the parameters, the version and the banner blocks
 * into one local model. Name tables map each block or group to a Kind, which decides the setters
 * to call. A wrong container type throws a Rejection from whatever depth it is found, so the
 * partly filled model is dropped, while a wrong scalar becomes a fallback value. Blocks apply in
 * document order on top of each other.
 */
#include "mobile/ads/service/SmartAdModelParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <system_error>

#include "mobile/util/Logger.h"
#include "platform/codec/Json.h"
#include "platform/core/Log.h"

namespace mobile::ads::service {
namespace {

using nlohmann::json;
using Match = SmartAdModel::Match;

constexpr const char* kTag = "SmartAdModelParser";

// Why the document is refused; caught once at the top so nothing of it is kept.
struct Rejection {
  // Ends up after "Error: " in the warning line, so it names the path and the type that was found.
  std::string reason;
};

// Rejection does not derive from std::exception and needs its own handler. Being noreturn, a call
// to this lets the code after a check use the checked pointer directly.
[[noreturn]] void reject(std::string reason) { throw Rejection{std::move(reason)}; }

// Null for an absent key and also when the value is not an object, so callers need no check of
// their own. A key holding JSON null still gives a pointer, a difference isActive relies on. The
// pointer is into the document and lives only as long as it.
const json* member(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// How a value reads in the console lines; "undefined" for an absent one.
std::string shownAs(const json* value) {
  if (!value) return "undefined";
  if (value->is_string()) return value->get<std::string>();
  return value->dump();
}

// Strict on purpose of the names compared with it: a number is not turned into text here,
// scalarText does that.
std::optional<std::string> textOf(const json* value) {
  if (value && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

// A number as text: integral values without a fraction, as the server writes identifiers.
std::string numberText(const json& value) {
  // Unsigned is asked first because nlohmann also reports unsigned values as integers; reading
  // those above the signed 64-bit maximum as signed would change them.
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  const double d = value.get<double>();
  // 12.0 becomes "12", while 12.5 goes on to dump(). Below 1e21 there are at most 21 digits, so
  // with sign and terminator the text fits the 32 bytes.
  if (std::trunc(d) == d && std::fabs(d) < 1e21) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", d);
    return buffer;
  }
  return value.dump();
}

// Texts and numbers as text; anything else none.
std::optional<std::string> scalarText(const json* value) {
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number()) return numberText(*value);
  // A boolean gives the word "true" or "false"; null, arrays and objects give none.
  if (value->is_boolean()) return value->get<bool>() ? "true" : "false";
  return std::nullopt;
}

// Cut toward zero and kept inside the 32-bit range, so an absurd value stays a bounded one.
std::int32_t cutToInt32(double d) {
  // NaN compares false with both bounds below and would reach the cast, which is undefined for it.
  if (std::isnan(d)) return 0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // The bounds are tested before the cast, since converting a double outside the target range is
  // undefined. Both limits are exact as doubles.
  if (d <= lowest) return std::numeric_limits<std::int32_t>::min();
  if (d >= highest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(d));
}

// A fixed set, unlike std::isspace, whose answer depends on the locale and which must not be given
// a negative char.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A JSON number, or a text that is a whole decimal number ("12", " 12.5 ", "+3", "1e3").
std::optional<double> numberOf(const json* value) {
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (!value->is_string()) return std::nullopt;
  std::string_view text = value->get_ref<const std::string&>();
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // from_chars does not accept a leading plus sign, so "+3" has to lose it first.
  if (text.front() == '+') text.remove_prefix(1);
  // Not strtod: its decimal point follows the process's locale, which the desktop toolkit sets.
  double d = 0;
  // The end pointer shows whether the whole text was used: "12px" stops at the "p" and gives none.
  // from_chars also understands "inf" and "nan", which the isfinite test below turns away.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
  // A text beyond double's range counts as not numeric, as such a JSON number refuses the document.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Absent or not numeric: 0.
std::int32_t intOf(const json* value) {
  const auto number = numberOf(value);
  // " 12.5 " is read as 12.5 and cut to 12; "45%" is not a whole number and gives 0, unlike in
  // leadingIntOf.
  return number ? cutToInt32(*number) : 0;
}

// The integer the leading digits of the value's text form give ("45%" is 45); no digits: 0.
std::int32_t leadingIntOf(const json* value) {
  if (!value) return 0;
  if (value->is_number()) return cutToInt32(value->get<double>());
  if (!value->is_string()) return 0;
  const std::string& text = value->get_ref<const std::string&>();
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  bool negative = false;
  // One sign at most is consumed; after it the digits must follow directly, or the result is 0.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t magnitude = 0;
  // 2147483648, the magnitude of the lowest 32-bit value, so that "-2147483648" is still read
  // exactly.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    // Capping at each digit keeps a text of any length from overflowing: the largest step is
    // 2147483648 * 10 + 9, well inside 64 bits.
    magnitude = std::min(limit, magnitude * 10 + (text[at] - '0'));
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  // The cap is one more than the positive maximum, so "2147483648" without a sign is brought down
  // to 2147483647 here.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(signedValue, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Absent counts as on; null, false, 0 and "" as off; anything else as on.
bool isActive(const json* value) {
  if (!value) return true;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_null()) return false;
  if (value->is_number()) return value->get<double>() != 0;
  // Only the length counts, so the texts "0" and "false" are on.
  if (value->is_string()) return !value->get_ref<const std::string&>().empty();
  return true;
}

// The kinds of ad a group configures.
enum class Kind {
  BannerSP,
  BannerMP,
  BannerMenu,
  FullInGame,
  MatchStartSP,
  MatchEndSP,
  MatchStartMP,
  MatchEndMP,
  MediumRect
};

// Ties a name in the document to the Kind it configures; the label serves only the debug line in
// applyGroup.
struct KindName {
  std::string_view name;  // bannerType, or groupName inside a "STANDARD" block
  Kind kind;
  const char* label;
};

// Looked up by groupName, because one "STANDARD" block carries several of these groups.
constexpr KindName kStandardGroups[] = {
    {"INGAME_SP", Kind::BannerSP, "INGAME_SP"},
    {"INGAME_MP", Kind::BannerMP, "INGAME_MP"},
    {"MENU", Kind::BannerMenu, "MENU"},
};

// Looked up by the block's own bannerType; for these, applyBlock reads group 0 alone.
constexpr KindName kBlockKinds[] = {
    {"SINGLE_PLAYER_FULL_INGAME", Kind::FullInGame, "SP_FULL_INGAME"},
    {"SINGLE_PLAYER_FULL_MATCHSTART", Kind::MatchStartSP, "SP_FULL_MATCHSTART"},
    {"SINGLE_PLAYER_FULL_MATCHEND", Kind::MatchEndSP, "SP_FULL_MATCHEND"},
    {"MULTI_PLAYER_FULL_MATCHSTART", Kind::MatchStartMP, "MP_FULL_MATCHSTART"},
    {"MULTI_PLAYER_FULL_MATCHEND", Kind::MatchEndMP, "MP_FULL_MATCHEND"},
    {"MEDIUM_RECTANGLE", Kind::MediumRect, "MEDIUM_RECTANGLE"},
};

// Exact, case-sensitive comparison; null for an unknown name, which the callers skip. The result
// points into a constant table and stays valid.
template <std::size_t N>
const KindName* find(const KindName (&names)[N], std::string_view name) {
  for (const KindName& entry : names) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// None for the kinds that are not match interstitials. The default branches of setSwitch and
// setFromRecord dereference the result unchecked, so a new kind outside the match group needs its
// own case in both.
std::optional<Match> matchOf(Kind kind) {
  switch (kind) {
    case Kind::MatchStartSP: return Match::StartSP;
    case Kind::MatchEndSP: return Match::EndSP;
    case Kind::MatchStartMP: return Match::StartMP;
    case Kind::MatchEndMP: return Match::EndMP;
    default: return std::nullopt;
  }
}

// Builds the paths for rejection messages: "x.banners" and 2 give "x.banners[2]".
std::string indexed(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// The ad units of a criteria record whose network the extension serves, in order.
SmartAdModel::Tags adUnitsOf(const json& record, const std::string& path) {
  SmartAdModel::Tags units;
  const json* list = member(record, "tagValueList");
  // A missing list is allowed and means no units; only a list of the wrong type refuses the
  // document.
  if (!list) return units;
  if (!list->is_array()) reject(path + ".tagValueList is " + list->type_name() + ", not an array");
  for (const json& unit : *list) {
    const auto network = textOf(member(unit, "network"));
    // A unit with no network text, or with one BannerNetwork does not accept, is left out and the
    // rest are still read.
    if (!network || !BannerNetwork::isValid(*network)) continue;
    const json* value = member(unit, "value");
    // Booleans are excluded here although scalarText takes them. What passes is text or a number,
    // for which scalarText has a value, so the dereference below holds.
    if (!value || !(value->is_string() || value->is_number())) continue;
    units.push_back(*scalarText(value));
    util::Logger::d(kTag, "        tag: " + units.back());
  }
  return units;
}

// The two lists must be different objects, since a container may not insert a range of its own
// elements.
void append(SmartAdModel::Tags& to, const SmartAdModel::Tags& more) { to.insert(to.end(), more.begin(), more.end()); }

void setSwitch(SmartAdModel& model, Kind kind, bool active) {
  switch (kind) {
    case Kind::BannerSP: return model.setBannerActiveInGameSP(active);
    case Kind::BannerMP: return model.setBannerActiveInGameMP(active);
    case Kind::BannerMenu: return model.setBannerActiveMenu(active);
    case Kind::FullInGame: return model.setFullBannerActive(active);
    case Kind::MediumRect: return model.setMediumRectActive(active);
    default: {
      // The group is copied, changed and stored back whole, so switching it leaves its tags, size
      // and probabilities as they were.
      const Match which = *matchOf(kind);
      SmartAdModel::MatchInterstitial match = model.matchInterstitial(which);
      match.active = active;
      return model.setMatchInterstitial(which, std::move(match));
    }
  }
}

// The fields a criteria record sets, and its ad units appended to the kind's list.
void setFromRecord(SmartAdModel& model, Kind kind, const json& record, const SmartAdModel::Tags& units) {
  // Used by the three banner kinds and the in-game full banner; the other kinds ignore it. Missing
  // or not numeric gives 0.
  const std::int32_t criteriaValue = intOf(member(record, "criteriaValue"));
  switch (kind) {
    case Kind::BannerSP: {
      model.setBannerTimeInGameSP(criteriaValue);
      // The current list is copied, extended and set again, so two groups of one kind with units A
      // and B leave A, B. The other values are passed to the setters anew for each record.
      SmartAdModel::Tags tags = model.bannerTagsInGameSP();
      append(tags, units);
      return model.setBannerTagsInGameSP(std::move(tags));
    }
    case Kind::BannerMP: {
      model.setBannerTimeInGameMP(criteriaValue);
      SmartAdModel::Tags tags = model.bannerTagsInGameMP();
      append(tags, units);
      return model.setBannerTagsInGameMP(std::move(tags));
    }
    case Kind::BannerMenu: {
      model.setBannerTimeMenu(criteriaValue);
      SmartAdModel::Tags tags = model.bannerTagsMenu();
      append(tags, units);
      return model.setBannerTagsMenu(std::move(tags));
    }
    case Kind::FullInGame: {
      model.setFullBannerType(textOf(member(record, "criteriaType")));
      model.setFullBannerValue(criteriaValue);
      model.setFullBannerSize(FullbannerSize::validate(textOf(member(record, "bannerSize"))));
      SmartAdModel::Tags tags = model.fullBannerTags();
      append(tags, units);
      return model.setFullBannerTags(std::move(tags));
    }
    case Kind::MediumRect: {
      // Read by leading digits because the value may carry a percent sign: "45%" gives 45.
      model.setMediumRectProbability(leadingIntOf(member(record, "displayProbability")));
      SmartAdModel::Tags tags = model.mediumRectTags();
      append(tags, units);
      return model.setMediumRectTags(std::move(tags));
    }
    default: {
      const Match which = *matchOf(kind);
      SmartAdModel::MatchInterstitial match = model.matchInterstitial(which);
      // Only displayProbability tolerates trailing text. The two blocking values go through intOf
      // and must be whole numbers, so "45%" would give 0 there.
      match.probability = leadingIntOf(member(record, "displayProbability"));
      match.size = FullbannerSize::validate(textOf(member(record, "bannerSize")));
      match.blockingProbability = intOf(member(record, "blockingProbability"));
      match.blockingTime = intOf(member(record, "blockingTime"));
      append(match.tags, units);
      return model.setMatchInterstitial(which, std::move(match));
    }
  }
}

void applyGroup(SmartAdModel& model, const KindName& kind, const json& group, const std::string& path) {
  const bool active = isActive(member(group, "active"));
  // Set before the early return, so an inactive group still turns its kind off. Its remaining
  // values stay untouched, and its "tags" are not even looked at.
  setSwitch(model, kind.kind, active);
  if (!active) return;
  const json* tags = member(group, "tags");
  if (!tags) reject(path + " is active but has no \"tags\"");
  if (!tags->is_array()) reject(path + ".tags is " + tags->type_name() + ", not an array");
  // An empty array is accepted: the kind is on and keeps the values the model already holds.
  if (tags->empty()) return;
  // Only the first record counts; further entries in "tags" are not read.
  const json& record = tags->front();
  if (!record.is_object()) reject(path + ".tags[0] is " + record.type_name() + ", not an object");
  util::Logger::d(kTag, kind.label);
  setFromRecord(model, kind.kind, record, adUnitsOf(record, path + ".tags[0]"));
}

// Null for an absent key; a value of another type, JSON null included, refuses the document.
// Callers therefore test for null and can then treat the result as an array.
const json* arrayMember(const json& object, std::string_view key, const std::string& path) {
  const json* value = member(object, key);
  if (value && !value->is_array())
    reject(path + "." + std::string(key) + " is " + value->type_name() + ", not an array");
  return value;
}

void applyBlock(SmartAdModel& model, const json& block, const std::string& path) {
  if (!block.is_object()) reject(path + " is " + block.type_name() + ", not an object");
  const auto type = textOf(member(block, "bannerType"));
  // A block without a textual bannerType is skipped, not refused.
  if (!type) return;
  if (*type == "STANDARD") {
    const json* groups = arrayMember(block, "tagsGroup", path);
    if (!groups) return;
    for (std::size_t i = 0; i < groups->size(); ++i) {
      const json& group = (*groups)[i];
      const std::string groupPath = indexed(path + ".tagsGroup", i);
      if (!group.is_object()) reject(groupPath + " is " + group.type_name() + ", not an object");
      const json* name = member(group, "groupName");
      // Logged before the lookup, so groups with unknown names show up too. An absent "active"
      // reads "undefined" here yet counts as on in isActive.
      platform::log::info(kTag, shownAs(name) + " - active: " + shownAs(member(group, "active")));
      const auto nameText = textOf(name);
      if (const KindName* kind = nameText ? find(kStandardGroups, *nameText) : nullptr) {
        applyGroup(model, *kind, group, groupPath);
      }
    }
    return;
  }
  const KindName* kind = find(kBlockKinds, *type);
  // Unknown types leave before "tagsGroup" is examined, so its shape cannot refuse the document.
  if (!kind) return;
  const json* groups = arrayMember(block, "tagsGroup", path);
  // Stricter than the "STANDARD" branch, where a missing or empty list is fine: here group 0 is
  // the sole source of the settings.
  if (!groups || groups->empty()) reject(path + " (" + *type + ") has no group 0 in \"tagsGroup\"");
  const json& group = groups->front();
  const std::string groupPath = path + ".tagsGroup[0]";
  if (!group.is_object()) reject(groupPath + " is " + group.type_name() + ", not an object");
  applyGroup(model, *kind, group, groupPath);
}

Parameter parametersOf(const json& first, const std::string& path) {
  if (!first.is_object()) reject(path + " is " + first.type_name() + ", not an object");
  const json* list = member(first, "bannerAttributeConfig");
  // Once a first parameters entry exists, this list is required, though it may be empty.
  if (!list) reject(path + " has no \"bannerAttributeConfig\"");
  if (!list->is_array()) reject(path + ".bannerAttributeConfig is " + list->type_name() + ", not an array");
  Parameter parameters;
  parameters.countryISO2 = textOf(member(first, "countryISO2"));
  // Makes the list present even with no entries; the stored record keeps an empty list apart from
  // an absent one.
  parameters.bannerAttributeConfig.emplace();
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    if (!entry.is_object()) {
      reject(indexed(path + ".bannerAttributeConfig", i) + " is " + entry.type_name() + ", not an object");
    }
    BannerAttributeConfig attribute;
    // Numbers are accepted as text, so 30 becomes "30"; a missing or non-scalar value becomes "".
    attribute.attribute = scalarText(member(entry, "attribute")).value_or("");
    attribute.value = scalarText(member(entry, "value")).value_or("");
    attribute.description = scalarText(member(entry, "description")).value_or("");
    parameters.bannerAttributeConfig->push_back(std::move(attribute));
  }
  return parameters;
}

SmartAdModel parse(std::string_view text) {
  // Checked before decoding, so an oversized text costs no parsing. Exactly 262144 bytes are still
  // accepted.
  if (text.size() > SmartAdModelParser::MAX_DOCUMENT_BYTES) {
    reject("the document has " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(SmartAdModelParser::MAX_DOCUMENT_BYTES) + " accepted");
  }
  std::string error;
  const auto document = platform::codec::parseJson(text, &error, SmartAdModelParser::MAX_DOCUMENT_DEPTH);
  if (!document) reject("not a JSON document: " + error);

  // Starts from the model's defaults and stays local until the return, so a rejection on the way
  // leaves nothing behind.
  SmartAdModel model;
  const json* environment = member(*document, "environment");
  const auto environmentText = textOf(environment);
  // Exactly "QA" turns this on; a missing, differently typed or other value means false and does
  // not refuse the document.
  model.setIntranetEnvironmentIsQA(environmentText && *environmentText == "QA");
  platform::log::info(kTag, std::string("QA: ") + (model.intranetEnvironmentIsQA() ? "true" : "false") + " ( " +
                                shownAs(environment) + " )");

  const json* configuration = member(*document, "s3MobileBannerConfiguration");
  // Also reached when the document's root is not an object, since member then gives null.
  if (!configuration) reject("the document has no \"s3MobileBannerConfiguration\"");
  if (!configuration->is_object()) {
    reject(std::string("s3MobileBannerConfiguration is ") + configuration->type_name() + ", not an object");
  }
  const std::string root = "s3MobileBannerConfiguration";

  // Only entry 0 is used; with an absent or empty list the model keeps its default parameters.
  if (const json* parameters = arrayMember(*configuration, "parameters", root); parameters && !parameters->empty()) {
    model.setParameters(parametersOf(parameters->front(), root + ".parameters[0]"));
  }
  model.setVersion(intOf(member(*configuration, "configurationVersion")));

  if (const json* banners = arrayMember(*configuration, "banners", root)) {
    // Document order matters: a later block for the same kind sets the switch again, and its units
    // go after the earlier ones.
    for (std::size_t i = 0; i < banners->size(); ++i) applyBlock(model, (*banners)[i], indexed(root + ".banners", i));
  }
  return model;
}

}  // namespace

// Either handler logs a warning and falls through to the empty result, so a caller can keep the
// model it already has.
std::optional<SmartAdModel> SmartAdModelParser::toSmartAdModel(std::string_view text) {
  try {
    return parse(text);
  } catch (const Rejection& rejection) {
    platform::log::warn(kTag, "Error: " + rejection.reason);
  } catch (const std::exception& failure) {
    // The reading above checks every type first; this is the last guard for outside bytes.
    platform::log::warn(kTag, std::string("Error: ") + failure.what());
  }
  return std::nullopt;
}

}  // namespace mobile::ads::service
