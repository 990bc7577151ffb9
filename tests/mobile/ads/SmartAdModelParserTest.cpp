// The advertising configuration document read field by field: the defaults, the rules for
// each value, the rejections, and the log lines.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "mobile/ads/service/SmartAdModelParser.h"
#include "platform/testing/LogCapture.h"

namespace {

using mobile::ads::service::BannerAttributeConfig;
using mobile::ads::service::Parameter;
using mobile::ads::service::SmartAdModel;
using mobile::ads::service::SmartAdModelParser;
using Match = SmartAdModel::Match;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// A document whose configuration holds the given members.
std::string configuration(const std::string& members) {
  return R"({"s3MobileBannerConfiguration": {)" + members + "}}";
}
// A document with these banner blocks.
std::string banners(const std::string& blocks) { return configuration(R"("banners": [)" + blocks + "]"); }
// One non-STANDARD block with a single group.
std::string block(const std::string& type, const std::string& group) {
  return R"({"bannerType": ")" + type + R"(", "tagsGroup": [)" + group + "]}";
}
std::string standard(const std::string& groups) {
  return R"({"bannerType": "STANDARD", "tagsGroup": [)" + groups + "]}";
}

struct Case {
  const char* name;
  std::string document;
  // Turns a default model into the one the document must give.
  std::function<void(SmartAdModel&)> expected;
};

TEST(SmartAdModelParser, ReadsEachValueByItsRule) {
  const std::vector<Case> cases = {
      {"no banners and no parameters: defaults with version 0", configuration(""),
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"QA environment", R"({"environment": "QA", "s3MobileBannerConfiguration": {}})",
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setIntranetEnvironmentIsQA(true);
       }},
      {"environment other than exactly QA", R"({"environment": "qa", "s3MobileBannerConfiguration": {}})",
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"environment of the wrong type", R"({"environment": ["QA"], "s3MobileBannerConfiguration": {}})",
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"version as numeric text", configuration(R"("configurationVersion": " 7 ")"),
       [](SmartAdModel& m) { m.setVersion(7); }},
      {"version cut to an integer", configuration(R"("configurationVersion": -7.9)"),
       [](SmartAdModel& m) { m.setVersion(-7); }},
      {"version not numeric", configuration(R"("configurationVersion": "7a")"),
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"version beyond 32 bits stays at the largest", configuration(R"("configurationVersion": 1e12)"),
       [](SmartAdModel& m) { m.setVersion(kIntMax); }},
      {"version of the wrong type", configuration(R"("configurationVersion": {"n": 3})"),
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"SP banner without active and criteria value 0",
       banners(standard(
           R"({"groupName": "INGAME_SP", "tags": [{"criteriaValue": 0, "tagValueList": [{"network": "ADX", "value": "sp-1"}]}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setBannerTimeInGameSP(1);
         m.setBannerTagsInGameSP({"sp-1"});
       }},
      {"MP and menu banners in one STANDARD block, unknown group skipped",
       banners(standard(
           R"({"groupName": "INGAME_MP", "active": true, "tags": [{"criteriaValue": 45, "tagValueList": [{"network": "ADMOB", "value": "mp"}]}]},
              {"groupName": "LOBBY", "active": true},
              {"groupName": "MENU", "active": 1, "tags": [{"criteriaValue": "30", "tagValueList": [{"network": "ADX", "value": "menu"}]}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setBannerTimeInGameMP(45);
         m.setBannerTagsInGameMP({"mp"});
         m.setBannerTimeMenu(30);
         m.setBannerTagsMenu({"menu"});
       }},
      {"inactive group may lack tags", banners(standard(R"({"groupName": "INGAME_SP", "active": false})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setBannerActiveInGameSP(false);
       }},
      {"inactive group keeps its other fields even with tags",
       banners(block(
           "MEDIUM_RECTANGLE",
           R"({"active": 0, "tags": [{"displayProbability": 5, "tagValueList": [{"network": "ADX", "value": "m"}]}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMediumRectActive(false);
       }},
      {"active group with empty tags leaves the rest unset",
       banners(block("SINGLE_PLAYER_FULL_INGAME", R"({"active": true, "tags": []})")),
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"active as null, empty text, text \"false\", 2 and an object",
       banners(standard(R"({"groupName": "INGAME_SP", "active": null}, {"groupName": "INGAME_MP", "active": ""},
                           {"groupName": "MENU", "active": "false", "tags": []})") +
               "," + block("MEDIUM_RECTANGLE", R"({"active": 2, "tags": []})") + "," +
               block("SINGLE_PLAYER_FULL_MATCHEND", R"({"active": {}, "tags": []})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setBannerActiveInGameSP(false);
         m.setBannerActiveInGameMP(false);
       }},
      {"full-screen criteria: lower-case type accepted, size validated",
       banners(block(
           "SINGLE_PLAYER_FULL_INGAME",
           R"({"tags": [{"criteriaType": "total_iterations", "criteriaValue": 12.8, "bannerSize": "SIZE_300_x_250",
                         "tagValueList": [{"network": "ADX", "value": "f1"}, {"network": "ADMOB", "value": "f2"}]}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setFullBannerType("TOTAL_ITERATIONS");
         m.setFullBannerValue(12);
         m.setFullBannerSize("SIZE_300_x_250");
         m.setFullBannerTags({"f1", "f2"});
       }},
      {"full-screen criteria: unknown type, no value, lower-case size",
       banners(block("SINGLE_PLAYER_FULL_INGAME",
                     R"({"tags": [{"criteriaType": "SECONDS", "bannerSize": "interstitial"}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setFullBannerType("TIME_IN_SECONDS");
         m.setFullBannerValue(1);
         m.setFullBannerSize("SIZE_300_x_250_STRETCHED");
       }},
      {"full-screen criteria of the wrong types",
       banners(block("SINGLE_PLAYER_FULL_INGAME",
                     R"({"tags": [{"criteriaType": 3, "criteriaValue": [30], "bannerSize": true}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setFullBannerType("TIME_IN_SECONDS");
         m.setFullBannerValue(1);
         m.setFullBannerSize("SIZE_300_x_250_STRETCHED");
       }},
      {"match start SP: probability as text, blocking values cut",
       banners(
           block("SINGLE_PLAYER_FULL_MATCHSTART",
                 R"({"tags": [{"displayProbability": "45", "bannerSize": "INTERSTITIAL", "blockingProbability": 20.5,
                                   "blockingTime": "90", "tagValueList": [{"network": "ADX", "value": "s"}]}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMatchStartInterstitialProbabilitySP(45);
         m.setMatchStartInterstitialSizeSP("INTERSTITIAL");
         m.setMatchStartInterstitialBlockingProbabilitySP(20);
         m.setMatchStartInterstitialBlockingTimeSP(90);
         m.setMatchStartInterstitialTagsSP({"s"});
       }},
      {"match end SP: probability as a number, no size, blocking not numeric",
       banners(block("SINGLE_PLAYER_FULL_MATCHEND",
                     R"({"tags": [{"displayProbability": 45, "blockingProbability": "x", "blockingTime": null}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMatchEndInterstitialProbabilitySP(45);
         m.setMatchEndInterstitialSizeSP("SIZE_300_x_250_STRETCHED");
       }},
      {"match start MP: missing probability gives 0, not 100",
       banners(block("MULTI_PLAYER_FULL_MATCHSTART", R"({"tags": [{"bannerSize": "SIZE_300_x_250"}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMatchStartInterstitialProbabilityMP(0);
         m.setMatchStartInterstitialSizeMP("SIZE_300_x_250");
       }},
      {"match end MP: leading digits of the probability's text",
       banners(block("MULTI_PLAYER_FULL_MATCHEND", R"({"tags": [{"displayProbability": " 45% of matches"}]})") + "," +
               block("MEDIUM_RECTANGLE", R"({"tags": [{"displayProbability": "abc"}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMatchEndInterstitialProbabilityMP(45);
         m.setMatchEndInterstitialSizeMP("SIZE_300_x_250_STRETCHED");
         m.setMediumRectProbability(0);
       }},
      {"probabilities beyond 32 bits stay at the largest",
       banners(
           block("MEDIUM_RECTANGLE", R"({"tags": [{"displayProbability": "99999999999999"}]})") + "," +
           block("MULTI_PLAYER_FULL_MATCHEND", R"({"tags": [{"displayProbability": 1e300, "blockingTime": -1e300}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMediumRectProbability(kIntMax);
         m.setMatchEndInterstitialProbabilityMP(kIntMax);
         m.setMatchEndInterstitialBlockingTimeMP(std::numeric_limits<std::int32_t>::min());
         m.setMatchEndInterstitialSizeMP("SIZE_300_x_250_STRETCHED");
       }},
      {"only ADX and ADMOB units, in order, numbers as text",
       banners(block("MEDIUM_RECTANGLE", R"({"tags": [{"displayProbability": 70, "tagValueList": [
                      {"network": "FACEBOOK", "value": "fb"}, {"network": "ADMOB", "value": "one"},
                      {"network": "ADSENSE", "value": "as"}, {"network": "adx", "value": "lower"},
                      {"network": "ADX", "value": 1234567890123}, {"network": "ADX"}, "ADX",
                      {"value": "no network"}, {"network": "ADX", "value": "two"}]}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMediumRectProbability(70);
         m.setMediumRectTags({"one", "1234567890123", "two"});
       }},
      {"later blocks of one kind overwrite scalars and append units",
       banners(
           block(
               "SINGLE_PLAYER_FULL_MATCHSTART",
               R"({"tags": [{"displayProbability": 10, "bannerSize": "INTERSTITIAL", "tagValueList": [{"network": "ADX", "value": "a"}]}]})") +
           "," +
           block("SINGLE_PLAYER_FULL_MATCHSTART",
                 R"({"tags": [{"displayProbability": 60, "tagValueList": [{"network": "ADX", "value": "b"}]}]})") +
           "," +
           standard(
               R"({"groupName": "INGAME_SP", "tags": [{"criteriaValue": 20, "tagValueList": [{"network": "ADX", "value": "x"}]}]},
                                {"groupName": "INGAME_SP", "tags": [{"criteriaValue": 40, "tagValueList": [{"network": "ADX", "value": "y"}]}]})")),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setMatchStartInterstitialProbabilitySP(60);
         m.setMatchStartInterstitialSizeSP("SIZE_300_x_250_STRETCHED");
         m.setMatchStartInterstitialTagsSP({"a", "b"});
         m.setBannerTimeInGameSP(40);
         m.setBannerTagsInGameSP({"x", "y"});
       }},
      {"unknown and untyped blocks are skipped",
       banners(R"({"bannerType": "VIDEO", "tagsGroup": 5}, {"tagsGroup": []}, {"bannerType": 7})"),
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"STANDARD block without groups", banners(R"({"bannerType": "STANDARD"})"),
       [](SmartAdModel& m) { m.setVersion(0); }},
      {"empty parameters keep the default", configuration(R"("parameters": [], "configurationVersion": 2)"),
       [](SmartAdModel& m) { m.setVersion(2); }},
      {"parameters: element 0 only, attributes in order, scalars as text",
       configuration(R"("parameters": [{"countryISO2": "BR", "bannerAttributeConfig": [
                          {"attribute": "fullscreen_fat_finger", "value": 1, "description": "on"},
                          {"attribute": "fullscreen_fat_finger_click_probability", "value": "30"},
                          {"attribute": "flag", "value": true, "description": ["ignored"]}]},
                        {"countryISO2": "US", "bannerAttributeConfig": []}])"),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setParameters(
             Parameter{"BR", std::vector<BannerAttributeConfig>{{"1", "fullscreen_fat_finger", "on"},
                                                                {"30", "fullscreen_fat_finger_click_probability", ""},
                                                                {"true", "flag", ""}}});
       }},
      {"parameters: country of the wrong type, empty attribute list",
       configuration(R"("parameters": [{"countryISO2": 55, "bannerAttributeConfig": []}])"),
       [](SmartAdModel& m) {
         m.setVersion(0);
         m.setParameters(Parameter{std::nullopt, std::vector<BannerAttributeConfig>{}});
       }},
  };
  for (const Case& c : cases) {
    platform::testing::LogCapture log;
    SmartAdModel expected;
    c.expected(expected);
    const auto model = SmartAdModelParser::toSmartAdModel(c.document);
    ASSERT_TRUE(model.has_value()) << c.name << "\n" << c.document;
    EXPECT_EQ(*model, expected) << c.name << "\n got: " << model->toString() << "\nwant: " << expected.toString();
    EXPECT_FALSE(log.contains("Error: ")) << c.name;
  }
}

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(SmartAdModelParser, RejectsTheWholeDocumentWithAReason) {
  struct Rejected {
    const char* name;
    std::string document;
    std::string reason;  // part of the error line
  };
  const std::string large =
      configuration(R"("pad": ")" + std::string(SmartAdModelParser::MAX_DOCUMENT_BYTES, 'x') + "\"");
  const std::vector<Rejected> cases = {
      {"not JSON", "<html>Service unavailable</html>", "not a JSON document"},
      {"truncated JSON", configuration(R"("banners": [)"), "not a JSON document"},
      {"empty body", "", "not a JSON document"},
      {"a JSON array", "[1, 2]", "no \"s3MobileBannerConfiguration\""},
      {"no configuration", R"({"environment": "QA"})", "no \"s3MobileBannerConfiguration\""},
      {"configuration not an object", R"({"s3MobileBannerConfiguration": "none"})", "not an object"},
      {"active group without tags", banners(block("SINGLE_PLAYER_FULL_MATCHEND", R"({"active": true})")),
       "is active but has no \"tags\""},
      {"active STANDARD group without tags", banners(standard(R"({"groupName": "MENU"})")),
       "is active but has no \"tags\""},
      {"tags not an array", banners(block("MEDIUM_RECTANGLE", R"({"tags": {"displayProbability": 5}})")),
       "tags is object, not an array"},
      {"criteria record not an object", banners(block("MEDIUM_RECTANGLE", R"({"tags": [5]})")),
       "tags[0] is number, not an object"},
      {"non-STANDARD block with an empty group list", banners(block("SINGLE_PLAYER_FULL_INGAME", "")),
       "has no group 0"},
      {"non-STANDARD block without a group list", banners(R"({"bannerType": "MULTI_PLAYER_FULL_MATCHSTART"})"),
       "has no group 0"},
      {"group not an object", banners(standard("\"INGAME_SP\"")), "tagsGroup[0] is string, not an object"},
      {"banners not an array", configuration(R"("banners": {"bannerType": "STANDARD"})"),
       "banners is object, not an array"},
      {"block not an object", banners("null"), "banners[0] is null, not an object"},
      {"unit list not an array",
       banners(block("MEDIUM_RECTANGLE", R"({"tags": [{"tagValueList": {"network": "ADX", "value": "m"}}]})")),
       "tagValueList is object, not an array"},
      {"parameters without attribute list", configuration(R"("parameters": [{"countryISO2": "BR"}])"),
       "no \"bannerAttributeConfig\""},
      {"parameters with an attribute list of the wrong type",
       configuration(R"("parameters": [{"bannerAttributeConfig": "fat_finger"}])"), "not an array"},
      {"parameters not an array", configuration(R"("parameters": {"bannerAttributeConfig": []})"),
       "parameters is object, not an array"},
      {"attribute not an object", configuration(R"("parameters": [{"bannerAttributeConfig": [1]}])"),
       "bannerAttributeConfig[0] is number, not an object"},
      {"larger than accepted", large, "more than the 262144 accepted"},
      {"nested too deep",
       configuration(R"("pad": )" + nested(static_cast<int>(SmartAdModelParser::MAX_DOCUMENT_DEPTH))),
       "nested deeper than"},
      {"an error after good blocks keeps nothing",
       banners(block("MEDIUM_RECTANGLE", R"({"tags": [{"displayProbability": 5}]})") + "," +
               block("SINGLE_PLAYER_FULL_INGAME", "")),
       "banners[1]"},
  };
  for (const Rejected& c : cases) {
    platform::testing::LogCapture log;
    EXPECT_FALSE(SmartAdModelParser::toSmartAdModel(c.document).has_value()) << c.name;
    const std::string line = "[SmartAdModelParser] Error: ";
    ASSERT_EQ(log.countContaining(line), 1) << c.name;
    for (const auto& l : log.lines()) {
      if (l.rfind(line, 0) == 0) {
        EXPECT_NE(l.find(c.reason), std::string::npos) << c.name << ": " << l;
      }
    }
  }
}

TEST(SmartAdModelParser, AcceptsTheLargestAndDeepestAllowed) {
  // The limits refuse what lies beyond them, not what reaches them.
  const std::string prefix = configuration(R"("pad": ")");
  const std::string justFits =
      prefix + std::string(SmartAdModelParser::MAX_DOCUMENT_BYTES - prefix.size() - 3, 'x') + "\"}}";
  ASSERT_EQ(justFits.size(), SmartAdModelParser::MAX_DOCUMENT_BYTES);
  EXPECT_TRUE(SmartAdModelParser::toSmartAdModel(justFits).has_value());
  // Two levels are the document and its configuration.
  const std::string deepest =
      configuration(R"("pad": )" + nested(static_cast<int>(SmartAdModelParser::MAX_DOCUMENT_DEPTH) - 2));
  EXPECT_TRUE(SmartAdModelParser::toSmartAdModel(deepest).has_value());
}

TEST(SmartAdModelParser, WritesTheConsoleAndAdLogLinesInOrder) {
  platform::testing::LogCapture log;
  const auto model = SmartAdModelParser::toSmartAdModel(
      R"({"environment": "PROD", "s3MobileBannerConfiguration": {"banners": [
           {"bannerType": "STANDARD", "tagsGroup": [
             {"groupName": "INGAME_SP", "active": true, "tags": [{"criteriaValue": 60, "tagValueList": [
               {"network": "ADX", "value": "ad-1"}, {"network": "FACEBOOK", "value": "fb"}, {"network": "ADMOB", "value": "ad-2"}]}]},
             {"groupName": "MENU", "active": false},
             {"groupName": "INGAME_MP", "tags": []},
             {"active": "yes", "tags": []}]},
           {"bannerType": "SINGLE_PLAYER_FULL_MATCHEND", "tagsGroup": [{"tags": [{"tagValueList": [{"network": "ADX", "value": "end"}]}]}]},
           {"bannerType": "SINGLE_PLAYER_FULL_MATCHSTART", "tagsGroup": [{"active": false, "tags": [{}]}]}]}})");
  ASSERT_TRUE(model.has_value());
  const std::vector<std::string> expected = {
      "[SmartAdModelParser] QA: false ( PROD )",
      "[SmartAdModelParser] INGAME_SP - active: true",
      "[SmartAdModelParser] INGAME_SP",
      "[SmartAdModelParser]         tag: ad-1",
      "[SmartAdModelParser]         tag: ad-2",
      "[SmartAdModelParser] MENU - active: false",
      "[SmartAdModelParser] INGAME_MP - active: undefined",
      "[SmartAdModelParser] undefined - active: yes",
      "[SmartAdModelParser] SP_FULL_MATCHEND",
      "[SmartAdModelParser]         tag: end",
  };
  EXPECT_EQ(log.lines(), expected);
}

TEST(SmartAdModelParser, ShowsAnAbsentEnvironmentAsUndefined) {
  platform::testing::LogCapture log;
  ASSERT_TRUE(SmartAdModelParser::toSmartAdModel(configuration("")).has_value());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[SmartAdModelParser] QA: false ( undefined )"});
}

}  // namespace

namespace {

TEST(SmartAdModelParser, ReadsARealisticDocumentFieldByField) {
  const std::string document = [] {
    std::ifstream in(std::string(SUDOKU_TEST_DATA_DIR) + "/configuration.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_FALSE(document.empty());
  const auto parsed = SmartAdModelParser::toSmartAdModel(document);
  ASSERT_TRUE(parsed.has_value());
  const SmartAdModel& m = *parsed;

  EXPECT_TRUE(m.intranetEnvironmentIsQA());
  EXPECT_EQ(m.version(), 12);
  EXPECT_EQ(m.parameters().countryISO2, "BR");
  ASSERT_TRUE(m.parameters().bannerAttributeConfig.has_value());
  EXPECT_EQ(*m.parameters().bannerAttributeConfig,
            (std::vector<BannerAttributeConfig>{
                {"1", "fullscreen_fat_finger", "Fat-finger guard on the in-game ad"},
                {"35", "fullscreen_fat_finger_click_probability", "Click chance in per cent"}}));

  EXPECT_TRUE(m.bannerActiveInGameSP());
  EXPECT_EQ(m.bannerTimeInGameSP(), 45);
  EXPECT_EQ(m.bannerTagsInGameSP(),
            (SmartAdModel::Tags{"ca-mb-app-pub-1111111111111111/banner-sp", "ca-app-pub-2222222222222222/3333333333"}));
  EXPECT_FALSE(m.bannerActiveInGameMP());
  EXPECT_EQ(m.bannerTimeInGameMP(), -1);
  EXPECT_TRUE(m.bannerTagsInGameMP().empty());
  EXPECT_TRUE(m.bannerActiveMenu());
  EXPECT_EQ(m.bannerTimeMenu(), 90);
  EXPECT_EQ(m.bannerTagsMenu(), SmartAdModel::Tags{"ca-app-pub-2222222222222222/menu"});

  EXPECT_TRUE(m.fullBannerActive());
  EXPECT_EQ(m.fullBannerType(), "TOTAL_ITERATIONS");
  EXPECT_EQ(m.fullBannerValue(), 8);
  EXPECT_EQ(m.fullBannerSize(), "INTERSTITIAL");
  EXPECT_EQ(m.fullBannerTags(), SmartAdModel::Tags{"ca-mb-app-pub-1111111111111111/full-ingame"});

  EXPECT_TRUE(m.matchStartInterstitialActiveSP());
  EXPECT_EQ(m.matchStartInterstitialProbabilitySP(), 50);
  EXPECT_EQ(m.matchStartInterstitialSizeSP(), "SIZE_300_x_250");
  EXPECT_EQ(m.matchStartInterstitialBlockingProbabilitySP(), 10);
  EXPECT_EQ(m.matchStartInterstitialBlockingTimeSP(), 120);
  EXPECT_EQ(m.matchStartInterstitialTagsSP(), SmartAdModel::Tags{"ca-mb-app-pub-1111111111111111/match-start"});

  EXPECT_TRUE(m.matchEndInterstitialActiveSP());
  EXPECT_EQ(m.matchEndInterstitialProbabilitySP(), 100);
  EXPECT_EQ(m.matchEndInterstitialSizeSP(), "INTERSTITIAL");
  EXPECT_EQ(m.matchEndInterstitialBlockingProbabilitySP(), 0);
  EXPECT_EQ(m.matchEndInterstitialBlockingTimeSP(), 0);
  EXPECT_EQ(m.matchEndInterstitialTagsSP(),
            (SmartAdModel::Tags{"ca-app-pub-2222222222222222/match-end", "ca-mb-app-pub-1111111111111111/match-end"}));

  EXPECT_FALSE(m.matchStartInterstitialActiveMP());
  EXPECT_EQ(m.matchStartInterstitialProbabilityMP(), 100);
  EXPECT_EQ(m.matchStartInterstitialSizeMP(), std::nullopt);
  EXPECT_TRUE(m.matchStartInterstitialTagsMP().empty());

  EXPECT_TRUE(m.matchEndInterstitialActiveMP());
  EXPECT_EQ(m.matchEndInterstitialProbabilityMP(), 25);
  EXPECT_EQ(m.matchEndInterstitialSizeMP(), "SIZE_300_x_250_STRETCHED");
  EXPECT_EQ(m.matchEndInterstitialBlockingProbabilityMP(), 0);
  EXPECT_EQ(m.matchEndInterstitialBlockingTimeMP(), 60);
  EXPECT_EQ(m.matchEndInterstitialTagsMP(), SmartAdModel::Tags{"mp-end"});

  EXPECT_TRUE(m.mediumRectActive());
  EXPECT_EQ(m.mediumRectProbability(), 80);
  EXPECT_EQ(m.mediumRectTags(), SmartAdModel::Tags{"ca-app-pub-2222222222222222/mrect"});
}

}  // namespace
