#pragma once
// One advertising configuration: which ad units, how often, with which probability.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mobile::ads::service {

struct BannerAttributeConfig {
  std::string value, attribute, description;
};

struct Parameter {
  std::optional<std::string> countryISO2;
  std::optional<std::vector<BannerAttributeConfig>> bannerAttributeConfig;
};

struct FullbannerSize {
  static constexpr const char* INTERSTITIAL = "INTERSTITIAL";
  static constexpr const char* SIZE_300x250 = "SIZE_300_x_250";
  static constexpr const char* SIZE_300x250_STRETCHED = "SIZE_300_x_250_STRETCHED";
  static std::string validate(const std::string& text);
};

struct FullbannerType {
  static constexpr const char* TIME_IN_SECONDS = "TIME_IN_SECONDS";
  static constexpr const char* TOTAL_ITERATIONS = "TOTAL_ITERATIONS";
  static std::string validateIntertitialType(const std::optional<std::string>& text);
  static std::int32_t validateIntertitialValue(std::int32_t n) { return n < 1 ? 1 : n; }
};

struct BannerType {
  static constexpr const char* MENU = "MENU";
  static constexpr const char* IN_GAME_SINGLEPLAYER = "INGAME_SP";
  static constexpr const char* IN_GAME_MULTIPLAYER = "INGAME_MP";
  static std::int32_t validateBannerValue(std::int32_t n) { return n < 1 ? 1 : n; }
};

// The fields with their defaults; setters apply the validations, the defaults are set as they are.
class SmartAdModel {
 public:
  using Tags = std::vector<std::string>;

  const Tags& bannerTagsInGameSP() const { return _bannerTagsInGameSP; }
  void setBannerTagsInGameSP(Tags v) { _bannerTagsInGameSP = std::move(v); }
  std::int32_t bannerTimeInGameSP() const { return _bannerTimeInGameSP; }
  void setBannerTimeInGameSP(std::int32_t v) { _bannerTimeInGameSP = BannerType::validateBannerValue(v); }
  bool bannerActiveInGameSP() const { return _bannerActiveInGameSP; }
  void setBannerActiveInGameSP(bool v) { _bannerActiveInGameSP = v; }

  const Tags& fullBannerTags() const { return _fullBannerTags; }
  void setFullBannerTags(Tags v) { _fullBannerTags = std::move(v); }
  const std::string& fullBannerType() const { return _fullBannerType; }
  void setFullBannerType(const std::optional<std::string>& v) {
    _fullBannerType = FullbannerType::validateIntertitialType(v);
  }
  std::int32_t fullBannerValue() const { return _fullBannerValue; }
  void setFullBannerValue(std::int32_t v) { _fullBannerValue = FullbannerType::validateIntertitialValue(v); }
  const std::optional<std::string>& fullBannerSize() const { return _fullBannerSize; }
  void setFullBannerSize(std::optional<std::string> v) { _fullBannerSize = std::move(v); }
  bool fullBannerActive() const { return _fullBannerActive; }
  void setFullBannerActive(bool v) { _fullBannerActive = v; }

  // One full-screen ad of a match: start or end, single or multiplayer.
  struct MatchAd {
    Tags tags;
    std::optional<std::string> size;
    std::int32_t probability = 100;
    std::int32_t blockingProbability = 0;
    std::int32_t blockingTime = 0;
    bool active = true;
  };
  MatchAd matchStartSP, matchEndSP, matchStartMP, matchEndMP;

  Tags mediumRectTags;
  std::int32_t mediumRectProbability = 100;
  bool mediumRectActive = true;
  Parameter parameters;
  std::int32_t version = -1;
  bool intranetEnvironmentIsQA = false;

 private:
  Tags _bannerTagsInGameSP;
  std::int32_t _bannerTimeInGameSP = -1;
  bool _bannerActiveInGameSP = true;
  Tags _fullBannerTags;
  std::string _fullBannerType;
  std::int32_t _fullBannerValue = -1;
  std::optional<std::string> _fullBannerSize;
  bool _fullBannerActive = true;
};

}  // namespace mobile::ads::service
