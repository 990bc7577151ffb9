// The advertising configuration's defaults, setter validations, name tables and text form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mobile/ads/service/SmartAdModel.h"

namespace {

using mobile::ads::service::BannerNetwork;
using mobile::ads::service::FullbannerSize;
using mobile::ads::service::FullbannerType;
using mobile::ads::service::SmartAdModel;
using Match = SmartAdModel::Match;

TEST(SmartAdModel, StartsWithTheDefaultsUnvalidated) {
  const SmartAdModel m;
  EXPECT_EQ(m.bannerTimeInGameSP(), -1);
  EXPECT_EQ(m.bannerTimeInGameMP(), -1);
  EXPECT_EQ(m.bannerTimeMenu(), -1);
  EXPECT_EQ(m.fullBannerValue(), -1);
  EXPECT_EQ(m.version(), -1);
  EXPECT_EQ(m.fullBannerType(), "");
  EXPECT_EQ(m.fullBannerSize(), std::nullopt);
  for (const bool active : {m.bannerActiveInGameSP(), m.bannerActiveInGameMP(), m.bannerActiveMenu(),
                            m.fullBannerActive(), m.mediumRectActive()}) {
    EXPECT_TRUE(active);
  }
  for (const Match which : SmartAdModel::MATCHES) {
    const auto& match = m.matchInterstitial(which);
    EXPECT_TRUE(match.tags.empty());
    EXPECT_EQ(match.size, std::nullopt);
    EXPECT_EQ(match.probability, 100);
    EXPECT_EQ(match.blockingProbability, 0);
    EXPECT_EQ(match.blockingTime, 0);
    EXPECT_TRUE(match.active);
  }
  EXPECT_EQ(m.mediumRectProbability(), 100);
  EXPECT_EQ(m.parameters().countryISO2, std::nullopt);
  EXPECT_EQ(m.parameters().bannerAttributeConfig, std::nullopt);
  EXPECT_FALSE(m.intranetEnvironmentIsQA());
}

TEST(SmartAdModel, SettersValidateTimesAndValuesOnly) {
  struct Setter {
    const char* name;
    std::function<void(SmartAdModel&, std::int32_t)> set;
    std::function<std::int32_t(const SmartAdModel&)> get;
    bool atLeastOne;  // below 1 becomes 1
  };
  const std::vector<Setter> setters = {
      {"bannerTimeInGameSP", &SmartAdModel::setBannerTimeInGameSP, &SmartAdModel::bannerTimeInGameSP, true},
      {"bannerTimeInGameMP", &SmartAdModel::setBannerTimeInGameMP, &SmartAdModel::bannerTimeInGameMP, true},
      {"bannerTimeMenu", &SmartAdModel::setBannerTimeMenu, &SmartAdModel::bannerTimeMenu, true},
      {"fullBannerValue", &SmartAdModel::setFullBannerValue, &SmartAdModel::fullBannerValue, true},
      {"version", &SmartAdModel::setVersion, &SmartAdModel::version, false},
      {"mediumRectProbability", &SmartAdModel::setMediumRectProbability, &SmartAdModel::mediumRectProbability, false},
      {"matchStartInterstitialProbabilitySP", &SmartAdModel::setMatchStartInterstitialProbabilitySP,
       &SmartAdModel::matchStartInterstitialProbabilitySP, false},
      {"matchEndInterstitialBlockingTimeMP", &SmartAdModel::setMatchEndInterstitialBlockingTimeMP,
       &SmartAdModel::matchEndInterstitialBlockingTimeMP, false},
  };
  for (const auto& s : setters) {
    for (const std::int32_t value : {-5, 0, 1, 2, 900}) {
      SmartAdModel m;
      s.set(m, value);
      EXPECT_EQ(s.get(m), s.atLeastOne && value < 1 ? 1 : value) << s.name << " " << value;
    }
  }
}

TEST(SmartAdModel, FieldSettersOfTheMatchGroupsReachTheirOwnGroup) {
  SmartAdModel m;
  m.setMatchStartInterstitialTagsSP({"a"});
  m.setMatchEndInterstitialSizeSP("INTERSTITIAL");
  m.setMatchStartInterstitialActiveMP(false);
  m.setMatchEndInterstitialBlockingProbabilityMP(7);
  EXPECT_EQ(m.matchInterstitial(Match::StartSP).tags, SmartAdModel::Tags{"a"});
  EXPECT_EQ(m.matchInterstitial(Match::EndSP).size, "INTERSTITIAL");
  EXPECT_FALSE(m.matchInterstitial(Match::StartMP).active);
  EXPECT_EQ(m.matchInterstitial(Match::EndMP).blockingProbability, 7);
  // Nothing leaked into the other groups.
  EXPECT_TRUE(m.matchInterstitial(Match::EndSP).tags.empty());
  EXPECT_EQ(m.matchInterstitial(Match::StartSP).size, std::nullopt);
  EXPECT_TRUE(m.matchInterstitial(Match::EndMP).active);
  EXPECT_EQ(m.matchInterstitial(Match::StartMP).blockingProbability, 0);
}

TEST(SmartAdModel, NameTablesValidateExactly) {
  struct SizeCase {
    std::optional<std::string> text;
    std::string expected;
  };
  for (const auto& c : std::vector<SizeCase>{{"INTERSTITIAL", "INTERSTITIAL"},
                                             {"SIZE_300_x_250", "SIZE_300_x_250"},
                                             {"SIZE_300_x_250_STRETCHED", "SIZE_300_x_250_STRETCHED"},
                                             {"interstitial", "SIZE_300_x_250_STRETCHED"},
                                             {"SIZE_300_X_250", "SIZE_300_x_250_STRETCHED"},
                                             {"", "SIZE_300_x_250_STRETCHED"},
                                             {std::nullopt, "SIZE_300_x_250_STRETCHED"}}) {
    EXPECT_EQ(FullbannerSize::validate(c.text), c.expected) << c.text.value_or("(none)");
  }
  for (const auto& c : std::vector<SizeCase>{{"TIME_IN_SECONDS", "TIME_IN_SECONDS"},
                                             {"time_in_seconds", "TIME_IN_SECONDS"},
                                             {"Total_Iterations", "TOTAL_ITERATIONS"},
                                             {"SECONDS", "TIME_IN_SECONDS"},
                                             {"", "TIME_IN_SECONDS"},
                                             {std::nullopt, "TIME_IN_SECONDS"}}) {
    EXPECT_EQ(FullbannerType::validateIntertitialType(c.text), c.expected) << c.text.value_or("(none)");
  }
  for (const auto& [network, valid] : std::vector<std::pair<std::string, bool>>{{"ADX", true},
                                                                                {"ADMOB", true},
                                                                                {"FACEBOOK", false},
                                                                                {"ADSENSE", false},
                                                                                {"adx", false},
                                                                                {"", false}}) {
    EXPECT_EQ(BannerNetwork::isValid(network), valid) << network;
  }
}

TEST(SmartAdModel, EqualityAndTextFormSeeEveryGroup) {
  const SmartAdModel base;
  const std::vector<std::function<void(SmartAdModel&)>> changes = {
      [](SmartAdModel& m) { m.setBannerTagsMenu({"menu-unit"}); },
      [](SmartAdModel& m) { m.setFullBannerSize("SIZE_300_x_250"); },
      [](SmartAdModel& m) { m.setMatchEndInterstitialProbabilityMP(33); },
      [](SmartAdModel& m) { m.setMediumRectActive(false); },
      [](SmartAdModel& m) {
        m.setParameters({"PT", std::nullopt});
      },
      [](SmartAdModel& m) {
        m.setParameters({std::nullopt, std::vector<mobile::ads::service::BannerAttributeConfig>{}});
      },
      [](SmartAdModel& m) { m.setIntranetEnvironmentIsQA(true); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SmartAdModel changed;
    changes[i](changed);
    EXPECT_NE(changed, base) << i;
    EXPECT_NE(changed.toString(), base.toString()) << i;
  }
  SmartAdModel same;
  EXPECT_EQ(same, base);
  EXPECT_EQ(same.toString(), base.toString());
}

TEST(SmartAdModel, TextFormNamesTheValues) {
  SmartAdModel m;
  m.setVersion(12);
  m.setBannerTagsInGameSP({"unit-a", "unit-b"});
  m.setMatchStartInterstitialSizeSP("INTERSTITIAL");
  m.setParameters({"BR", std::vector<mobile::ads::service::BannerAttributeConfig>{{"1", "fullscreen_fat_finger", ""}}});
  const std::string text = m.toString();
  for (const char* part : {"version 12", "banner INGAME_SP: active true, time -1, tags [unit-a, unit-b]",
                           "match start SP: active true, size INTERSTITIAL, probability 100",
                           "country BR, attributes [fullscreen_fat_finger = 1]"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
}

}  // namespace
