/*
 * Carries the advertising settings as plain values, together with the names and limits they are
 * checked against. Setters for banner times and for the type and value of the in-game full-screen
 * ad correct bad input on the way in; the other setters store what they are given. The four match
 * ads live in one array indexed by Match, and both the whole-group and the single-field accessors
 * work on that array. Equality is defaulted throughout, so two models are equal only when every
 * field is.
 */
#pragma once
// One advertising configuration: which ad units, how often, with which probability.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mobile::sharedObject {
// Declared here only so that SmartAdModel can befriend its specialisation without including the
// header that defines it.
template <typename T>
struct RecordType;
}

namespace mobile::ads::service {

// One free attribute of a configuration, e.g. "fullscreen_fat_finger" = "1".
struct BannerAttributeConfig {
  // All three are kept as text, so a reader that needs a number, such as for the value "1", has to
  // convert it itself.
  std::string value, attribute, description;

  // Compares the description too, so attributes with the same name and value but another
  // description are unequal.
  bool operator==(const BannerAttributeConfig&) const = default;
};

// Settings that accompany the ad units: a country and a list of free attributes. Either can be
// absent by itself.
struct Parameter {
  std::optional<std::string> countryISO2;
  // Absent (not merely empty) unless the document gave a list.
  std::optional<std::vector<BannerAttributeConfig>> bannerAttributeConfig;

  // An absent list and an empty one compare unequal, and the order of the attributes counts.
  bool operator==(const Parameter&) const = default;
};

// Size names of the full-screen ads. SmartAdFactory compares against these same constants, so a
// new name needs a branch there as well as in validate, otherwise it yields no ad.
struct FullbannerSize {
  static constexpr const char* INTERSTITIAL = "INTERSTITIAL";
  static constexpr const char* SIZE_300x250 = "SIZE_300_x_250";
  static constexpr const char* SIZE_300x250_STRETCHED = "SIZE_300_x_250_STRETCHED";
  // The text when it is exactly one of the three names, else the stretched 300x250.
  static std::string validate(const std::optional<std::string>& text);
};

// Criteria by which the in-game full-screen ad is triggered. The number stored beside the type
// takes its meaning from it.
struct FullbannerType {
  static constexpr const char* TIME_IN_SECONDS = "TIME_IN_SECONDS";
  static constexpr const char* TOTAL_ITERATIONS = "TOTAL_ITERATIONS";
  // Upper-cased; anything but the two names (also no text at all) is the time criterion.
  static std::string validateIntertitialType(const std::optional<std::string>& text);
  // Raises anything below 1 to 1 and has no upper limit: 0 and -5 both become 1, while 45 stays
  // 45.
  static std::int32_t validateIntertitialValue(std::int32_t n) { return n < 1 ? 1 : n; }
};

struct BannerType {
  static constexpr const char* MENU = "MENU";
  static constexpr const char* IN_GAME_SINGLEPLAYER = "INGAME_SP";
  static constexpr const char* IN_GAME_MULTIPLAYER = "INGAME_MP";
  // The same lower limit of 1 for banner times; it also keeps the unset mark -1 from coming in
  // through a setter.
  static std::int32_t validateBannerValue(std::int32_t n) { return n < 1 ? 1 : n; }
};

// The ad networks a configuration may name; only the first two are served by the extension.
struct BannerNetwork {
  static constexpr const char* ADX = "ADX";
  static constexpr const char* ADMOB = "ADMOB";
  static constexpr const char* FACEBOOK = "FACEBOOK";
  static constexpr const char* ADSENSE = "ADSENSE";
  // Compares the text itself, with case: "ADMOB" is valid, "admob" and "FACEBOOK" are not.
  static bool isValid(std::string_view network) { return network == ADX || network == ADMOB; }
};

// The fields with their defaults; setters apply the validations, the defaults are set as they
// are, so -1 marks a banner time, full-screen value or version not yet set.
class SmartAdModel {
 public:
  using Tags = std::vector<std::string>;

  // The four full-screen ads of a match, in this order wherever they are listed.
  enum class Match { StartSP, EndSP, StartMP, EndMP };
  // Lets code loop over the match ads. A fifth enumerator needs an entry here, a larger _matches
  // array and a name in the log's matchName.
  static constexpr std::array<Match, 4> MATCHES = {Match::StartSP, Match::EndSP, Match::StartMP, Match::EndMP};

  // One full-screen ad of a match.
  struct MatchInterstitial {
    // Ad units of this match ad; empty until set.
    Tags tags;
    // None until set, and SmartAdFactory creates no ad for a missing size, so active alone is not
    // enough to get one.
    std::optional<std::string> size;
    // Starts at 100 and is stored unchecked by the setters, so code that reads it must cope with
    // values outside 0 to 100.
    std::int32_t probability = 100;
    std::int32_t blockingProbability = 0;  // carried from the server, not used
    std::int32_t blockingTime = 0;         // carried from the server, not used
    bool active = true;

    // Includes the two blocking fields, so a difference in them alone makes two groups, and thus
    // two models, unequal.
    bool operator==(const MatchInterstitial&) const = default;
  };

  // Banner settings for the single-player game. The getter returns a reference into the model, so
  // it must not outlive the model, and a later setter call changes what it shows.
  const Tags& bannerTagsInGameSP() const { return _bannerTagsInGameSP; }
  void setBannerTagsInGameSP(Tags v) { _bannerTagsInGameSP = std::move(v); }
  std::int32_t bannerTimeInGameSP() const { return _bannerTimeInGameSP; }
  // A time of 0 is stored as 1 and 30 as 30, so after this call the field no longer reads as
  // unset.
  void setBannerTimeInGameSP(std::int32_t v) { _bannerTimeInGameSP = BannerType::validateBannerValue(v); }
  bool bannerActiveInGameSP() const { return _bannerActiveInGameSP; }
  void setBannerActiveInGameSP(bool v) { _bannerActiveInGameSP = v; }

  // Banner settings for the multiplayer game, independent of the single-player ones: setting one
  // group leaves the other as it was.
  const Tags& bannerTagsInGameMP() const { return _bannerTagsInGameMP; }
  void setBannerTagsInGameMP(Tags v) { _bannerTagsInGameMP = std::move(v); }
  std::int32_t bannerTimeInGameMP() const { return _bannerTimeInGameMP; }
  void setBannerTimeInGameMP(std::int32_t v) { _bannerTimeInGameMP = BannerType::validateBannerValue(v); }
  bool bannerActiveInGameMP() const { return _bannerActiveInGameMP; }
  void setBannerActiveInGameMP(bool v) { _bannerActiveInGameMP = v; }

  // Banner settings for the menu, with the same lower limit on the time as the two in-game groups.
  const Tags& bannerTagsMenu() const { return _bannerTagsMenu; }
  void setBannerTagsMenu(Tags v) { _bannerTagsMenu = std::move(v); }
  std::int32_t bannerTimeMenu() const { return _bannerTimeMenu; }
  void setBannerTimeMenu(std::int32_t v) { _bannerTimeMenu = BannerType::validateBannerValue(v); }
  bool bannerActiveMenu() const { return _bannerActiveMenu; }
  void setBannerActiveMenu(bool v) { _bannerActiveMenu = v; }

  // Settings of the in-game full-screen ad, separate from the four match ads further down.
  const Tags& fullBannerTags() const { return _fullBannerTags; }
  void setFullBannerTags(Tags v) { _fullBannerTags = std::move(v); }
  const std::string& fullBannerType() const { return _fullBannerType; }
  // No text becomes TIME_IN_SECONDS, so the type is empty only as long as this setter has not been
  // called and no stored copy has filled it.
  void setFullBannerType(const std::optional<std::string>& v) {
    _fullBannerType = FullbannerType::validateIntertitialType(v);
  }
  std::int32_t fullBannerValue() const { return _fullBannerValue; }
  // Does not look at the type, so type and value can be set in either order; -1 given here becomes
  // 1.
  void setFullBannerValue(std::int32_t v) { _fullBannerValue = FullbannerType::validateIntertitialValue(v); }
  const std::optional<std::string>& fullBannerSize() const { return _fullBannerSize; }
  // Kept as given, without FullbannerSize::validate. A caller that wants the stretched size in
  // place of a missing or unknown name must pass the text through validate first.
  void setFullBannerSize(std::optional<std::string> v) { _fullBannerSize = std::move(v); }
  bool fullBannerActive() const { return _fullBannerActive; }
  void setFullBannerActive(bool v) { _fullBannerActive = v; }

  // The match groups field by field, and as a whole for code that treats the four alike.
  const MatchInterstitial& matchInterstitial(Match which) const { return _matches[index(which)]; }
  // Replaces all six fields at once. To change one field this way, copy the current group, alter
  // the copy and pass it back; a freshly built group would reset the rest to the defaults.
  void setMatchInterstitial(Match which, MatchInterstitial v) { _matches[index(which)] = std::move(v); }

  // These accessors reach into the same array element as matchInterstitial(Match::StartSP), so a
  // change made through one is seen through the other.
  const Tags& matchStartInterstitialTagsSP() const { return at(Match::StartSP).tags; }
  void setMatchStartInterstitialTagsSP(Tags v) { at(Match::StartSP).tags = std::move(v); }
  const std::optional<std::string>& matchStartInterstitialSizeSP() const { return at(Match::StartSP).size; }
  void setMatchStartInterstitialSizeSP(std::optional<std::string> v) { at(Match::StartSP).size = std::move(v); }
  std::int32_t matchStartInterstitialProbabilitySP() const { return at(Match::StartSP).probability; }
  // Neither clamped nor rejected, unlike the banner times: 0 stays 0 and 150 stays 150.
  void setMatchStartInterstitialProbabilitySP(std::int32_t v) { at(Match::StartSP).probability = v; }
  std::int32_t matchStartInterstitialBlockingProbabilitySP() const { return at(Match::StartSP).blockingProbability; }
  void setMatchStartInterstitialBlockingProbabilitySP(std::int32_t v) { at(Match::StartSP).blockingProbability = v; }
  std::int32_t matchStartInterstitialBlockingTimeSP() const { return at(Match::StartSP).blockingTime; }
  void setMatchStartInterstitialBlockingTimeSP(std::int32_t v) { at(Match::StartSP).blockingTime = v; }
  bool matchStartInterstitialActiveSP() const { return at(Match::StartSP).active; }
  void setMatchStartInterstitialActiveSP(bool v) { at(Match::StartSP).active = v; }

  // The same set for the end of a single-player match. Each accessor names its Match explicitly,
  // so a copied line must have both its name and its enumerator changed.
  const Tags& matchEndInterstitialTagsSP() const { return at(Match::EndSP).tags; }
  void setMatchEndInterstitialTagsSP(Tags v) { at(Match::EndSP).tags = std::move(v); }
  const std::optional<std::string>& matchEndInterstitialSizeSP() const { return at(Match::EndSP).size; }
  void setMatchEndInterstitialSizeSP(std::optional<std::string> v) { at(Match::EndSP).size = std::move(v); }
  std::int32_t matchEndInterstitialProbabilitySP() const { return at(Match::EndSP).probability; }
  void setMatchEndInterstitialProbabilitySP(std::int32_t v) { at(Match::EndSP).probability = v; }
  std::int32_t matchEndInterstitialBlockingProbabilitySP() const { return at(Match::EndSP).blockingProbability; }
  void setMatchEndInterstitialBlockingProbabilitySP(std::int32_t v) { at(Match::EndSP).blockingProbability = v; }
  std::int32_t matchEndInterstitialBlockingTimeSP() const { return at(Match::EndSP).blockingTime; }
  void setMatchEndInterstitialBlockingTimeSP(std::int32_t v) { at(Match::EndSP).blockingTime = v; }
  bool matchEndInterstitialActiveSP() const { return at(Match::EndSP).active; }
  void setMatchEndInterstitialActiveSP(bool v) { at(Match::EndSP).active = v; }

  // The same set for the start of a multiplayer match.
  const Tags& matchStartInterstitialTagsMP() const { return at(Match::StartMP).tags; }
  void setMatchStartInterstitialTagsMP(Tags v) { at(Match::StartMP).tags = std::move(v); }
  const std::optional<std::string>& matchStartInterstitialSizeMP() const { return at(Match::StartMP).size; }
  void setMatchStartInterstitialSizeMP(std::optional<std::string> v) { at(Match::StartMP).size = std::move(v); }
  std::int32_t matchStartInterstitialProbabilityMP() const { return at(Match::StartMP).probability; }
  void setMatchStartInterstitialProbabilityMP(std::int32_t v) { at(Match::StartMP).probability = v; }
  std::int32_t matchStartInterstitialBlockingProbabilityMP() const { return at(Match::StartMP).blockingProbability; }
  void setMatchStartInterstitialBlockingProbabilityMP(std::int32_t v) { at(Match::StartMP).blockingProbability = v; }
  std::int32_t matchStartInterstitialBlockingTimeMP() const { return at(Match::StartMP).blockingTime; }
  void setMatchStartInterstitialBlockingTimeMP(std::int32_t v) { at(Match::StartMP).blockingTime = v; }
  bool matchStartInterstitialActiveMP() const { return at(Match::StartMP).active; }
  void setMatchStartInterstitialActiveMP(bool v) { at(Match::StartMP).active = v; }

  // The same set for the end of a multiplayer match, the last element of the array.
  const Tags& matchEndInterstitialTagsMP() const { return at(Match::EndMP).tags; }
  void setMatchEndInterstitialTagsMP(Tags v) { at(Match::EndMP).tags = std::move(v); }
  const std::optional<std::string>& matchEndInterstitialSizeMP() const { return at(Match::EndMP).size; }
  void setMatchEndInterstitialSizeMP(std::optional<std::string> v) { at(Match::EndMP).size = std::move(v); }
  std::int32_t matchEndInterstitialProbabilityMP() const { return at(Match::EndMP).probability; }
  void setMatchEndInterstitialProbabilityMP(std::int32_t v) { at(Match::EndMP).probability = v; }
  std::int32_t matchEndInterstitialBlockingProbabilityMP() const { return at(Match::EndMP).blockingProbability; }
  void setMatchEndInterstitialBlockingProbabilityMP(std::int32_t v) { at(Match::EndMP).blockingProbability = v; }
  std::int32_t matchEndInterstitialBlockingTimeMP() const { return at(Match::EndMP).blockingTime; }
  void setMatchEndInterstitialBlockingTimeMP(std::int32_t v) { at(Match::EndMP).blockingTime = v; }
  bool matchEndInterstitialActiveMP() const { return at(Match::EndMP).active; }
  void setMatchEndInterstitialActiveMP(bool v) { at(Match::EndMP).active = v; }

  // The medium rectangle has no size or time setting, only units, a probability and a switch.
  const Tags& mediumRectTags() const { return _mediumRectTags; }
  void setMediumRectTags(Tags v) { _mediumRectTags = std::move(v); }
  std::int32_t mediumRectProbability() const { return _mediumRectProbability; }
  void setMediumRectProbability(std::int32_t v) { _mediumRectProbability = v; }
  bool mediumRectActive() const { return _mediumRectActive; }
  void setMediumRectActive(bool v) { _mediumRectActive = v; }

  const Parameter& parameters() const { return _parameters; }
  // Replaces country and attributes together; what the new value leaves out becomes absent instead
  // of keeping its earlier content.
  void setParameters(Parameter v) { _parameters = std::move(v); }
  std::int32_t version() const { return _version; }
  // Takes any number, -1 included, so a version can be put back to the unset mark.
  void setVersion(std::int32_t v) { _version = v; }
  bool intranetEnvironmentIsQA() const { return _intranetEnvironmentIsQA; }
  void setIntranetEnvironmentIsQA(bool v) { _intranetEnvironmentIsQA = v; }

  // Every field, on one line, for the log.
  std::string toString() const;

  // Also compares the version and the QA flag, so two configurations with identical ads but
  // different versions are unequal.
  bool operator==(const SmartAdModel&) const = default;

 private:
  // The stored copy comes back exactly as it was, unset marks included, past the validations.
  friend struct sharedObject::RecordType<SmartAdModel>;

  // Relies on the enumerators counting up from 0 without gaps: StartSP gives 0 and EndMP gives 3,
  // the last valid index of _matches. Explicit enumerator values would break this.
  static constexpr std::size_t index(Match which) { return static_cast<std::size_t>(which); }
  // The writable form stays private, so other code changes a match group only through the setters.
  MatchInterstitial& at(Match which) { return _matches[index(which)]; }
  const MatchInterstitial& at(Match which) const { return _matches[index(which)]; }

  Tags _bannerTagsInGameSP;
  // The mark -1 lies below the setters' minimum of 1, so it cannot be confused with a time that
  // was set.
  std::int32_t _bannerTimeInGameSP = -1;
  bool _bannerActiveInGameSP = true;
  Tags _bannerTagsInGameMP;
  std::int32_t _bannerTimeInGameMP = -1;
  bool _bannerActiveInGameMP = true;
  Tags _bannerTagsMenu;
  std::int32_t _bannerTimeMenu = -1;
  bool _bannerActiveMenu = true;
  Tags _fullBannerTags;
  // Empty at first, which is neither of the two type names; readers that compare with one of them
  // must expect this.
  std::string _fullBannerType;
  std::int32_t _fullBannerValue = -1;
  // None is distinct from an empty string, and the log shows it as "none".
  std::optional<std::string> _fullBannerSize;
  bool _fullBannerActive = true;
  // Indexed by Match. Each element starts with its own defaults: active, probability 100, no size
  // and no tags.
  std::array<MatchInterstitial, 4> _matches;
  Tags _mediumRectTags;
  std::int32_t _mediumRectProbability = 100;
  bool _mediumRectActive = true;
  // Starts with no country and with the attribute list absent, not empty.
  Parameter _parameters;
  std::int32_t _version = -1;
  bool _intranetEnvironmentIsQA = false;
};

}  // namespace mobile::ads::service
