/*
 * Holds the text validations of the configuration and its one-line log form. The validators map
 * missing or unknown text to a fixed default instead of failing, so their callers always get one
 * of the known names. The log form is pieced together by small local helpers, which write absent
 * values as "none" so that they can be told from empty ones.
 */
#include "mobile/ads/service/SmartAdModel.h"

#include <algorithm>
#include <cctype>

namespace mobile::ads::service {
namespace {

// The separator goes before every tag but the first: two tags a and b give "[a, b]", and an empty
// list gives "[]".
std::string tagsText(const SmartAdModel::Tags& tags) {
  std::string text = "[";
  for (std::size_t i = 0; i < tags.size(); ++i) text += (i ? ", " : "") + tags[i];
  return text + "]";
}

std::string flag(bool value) { return value ? "true" : "false"; }

std::string optionalText(const std::optional<std::string>& text) { return text ? *text : "none"; }

std::string bannerText(const char* name, bool active, std::int32_t time, const SmartAdModel::Tags& tags) {
  return std::string("banner ") + name + ": active " + flag(active) + ", time " + std::to_string(time) + ", tags " +
         tagsText(tags);
}

const char* matchName(SmartAdModel::Match which) {
  switch (which) {
    case SmartAdModel::Match::StartSP: return "start SP";
    case SmartAdModel::Match::EndSP: return "end SP";
    case SmartAdModel::Match::StartMP: return "start MP";
    case SmartAdModel::Match::EndMP: return "end MP";
  }
  // The switch covers all four enumerators; this return only serves a value cast from outside the
  // enum.
  return "";
}

std::string parameterText(const Parameter& parameters) {
  std::string text = "parameters: country " + optionalText(parameters.countryISO2) + ", attributes ";
  // An absent list reads "none" and a present but empty one "[]", keeping the distinction that
  // Parameter makes.
  if (!parameters.bannerAttributeConfig) return text + "none";
  text += "[";
  bool first = true;
  for (const auto& attribute : *parameters.bannerAttributeConfig) {
    text += (first ? "" : ", ") + attribute.attribute + " = " + attribute.value;
    if (!attribute.description.empty()) text += " (" + attribute.description + ")";
    first = false;
  }
  return text + "]";
}

}  // namespace

// No upper-casing here, unlike the type below: "interstitial" does not match and becomes the
// stretched size.
std::string FullbannerSize::validate(const std::optional<std::string>& text) {
  if (text) {
    for (const char* name : {INTERSTITIAL, SIZE_300x250, SIZE_300x250_STRETCHED}) {
      if (*text == name) return *text;
    }
  }
  return SIZE_300x250_STRETCHED;
}

std::string FullbannerType::validateIntertitialType(const std::optional<std::string>& text) {
  std::string upper = text.value_or("");
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // "total_iterations" is accepted and returned upper-cased, so later comparisons with the
  // constants need no case handling.
  if (upper == TIME_IN_SECONDS || upper == TOTAL_ITERATIONS) return upper;
  return TIME_IN_SECONDS;
}

std::string SmartAdModel::toString() const {
  std::string text = "SmartAdModel(version " + std::to_string(_version) + ", QA " + flag(_intranetEnvironmentIsQA) +
                     "; " + bannerText("INGAME_SP", _bannerActiveInGameSP, _bannerTimeInGameSP, _bannerTagsInGameSP) +
                     "; " + bannerText("INGAME_MP", _bannerActiveInGameMP, _bannerTimeInGameMP, _bannerTagsInGameMP) +
                     "; " + bannerText("MENU", _bannerActiveMenu, _bannerTimeMenu, _bannerTagsMenu) +
                     "; full screen in game: active " + flag(_fullBannerActive) + ", type \"" + _fullBannerType +
                     "\", value " + std::to_string(_fullBannerValue) + ", size " + optionalText(_fullBannerSize) +
                     ", tags " + tagsText(_fullBannerTags);
  // Follows MATCHES, so the log lists the match ads in the order of the enum.
  for (const Match which : MATCHES) {
    const MatchInterstitial& match = at(which);
    text += std::string("; match ") + matchName(which) + ": active " + flag(match.active) + ", size " +
            optionalText(match.size) + ", probability " + std::to_string(match.probability) +
            ", blocking probability " + std::to_string(match.blockingProbability) + ", blocking time " +
            std::to_string(match.blockingTime) + ", tags " + tagsText(match.tags);
  }
  text += "; medium rectangle: active " + flag(_mediumRectActive) + ", probability " +
          std::to_string(_mediumRectProbability) + ", tags " + tagsText(_mediumRectTags);
  return text + "; " + parameterText(_parameters) + ")";
}

}  // namespace mobile::ads::service
