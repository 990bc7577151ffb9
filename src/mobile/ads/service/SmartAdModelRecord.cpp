/*
 * Converts a SmartAdModel to an AMF object for the shared-object store and back. Writing lists the
 * fields as named sealed members; reading looks the same names up through a RecordReader. A failed
 * read does not stop the work: it marks the reader, the remaining fields are still read, and one
 * check at the end decides whether a model is returned. The match groups share one name table in
 * both directions, whereas the other names are spelled out in toAmf and fromAmf and must agree.
 */
#include "mobile/ads/service/SmartAdModelRecord.h"

#include "mobile/sharedObject/RecordReader.h"

#include <string>
#include <utility>
#include <vector>

namespace mobile::sharedObject {
namespace {

using ads::service::BannerAttributeConfig;
using ads::service::Parameter;
using ads::service::SmartAdModel;
using platform::codec::AmfArray;
using platform::codec::AmfMember;
using platform::codec::AmfObject;
using platform::codec::AmfValue;
using Match = SmartAdModel::Match;
using Record = RecordType<SmartAdModel>;

// The member names of the match groups, in the order of the model's fields.
struct MatchNames {
  // Selects the group in the model; the strings beside it are the member names under which that
  // group's fields are stored.
  Match which;
  const char* tags;
  const char* size;
  const char* probability;
  const char* blockingProbability;
  const char* blockingTime;
  const char* active;
};

// Used by toAmf and fromAmf alike, so a name changed here changes for both. Records already stored
// under the old name would then lack the member and be refused on reading.
constexpr MatchNames kMatchNames[] = {
    {Match::StartSP, "matchStartInterstitialTagsSP", "matchStartInterstitialSizeSP",
     "matchStartInterstitialProbabilitySP", "matchStartInterstitialBlockingProbabilitySP",
     "matchStartInterstitialBlockingTimeSP", "matchStartInterstitialActiveSP"},
    {Match::EndSP, "matchEndInterstitialTagsSP", "matchEndInterstitialSizeSP", "matchEndInterstitialProbabilitySP",
     "matchEndInterstitialBlockingProbabilitySP", "matchEndInterstitialBlockingTimeSP", "matchEndInterstitialActiveSP"},
    {Match::StartMP, "matchStartInterstitialTagsMP", "matchStartInterstitialSizeMP",
     "matchStartInterstitialProbabilityMP", "matchStartInterstitialBlockingProbabilityMP",
     "matchStartInterstitialBlockingTimeMP", "matchStartInterstitialActiveMP"},
    {Match::EndMP, "matchEndInterstitialTagsMP", "matchEndInterstitialSizeMP", "matchEndInterstitialProbabilityMP",
     "matchEndInterstitialBlockingProbabilityMP", "matchEndInterstitialBlockingTimeMP", "matchEndInterstitialActiveMP"},
};

// Keeps the order of the tags. An empty list is written as an empty array and not as null, because
// readTags insists on an array.
AmfValue tagsValue(const SmartAdModel::Tags& tags) {
  AmfArray array;
  for (const auto& tag : tags) array.dense.push_back(AmfValue::string(tag));
  return AmfValue(std::move(array));
}

// An absent text becomes null and so stays distinct from an empty one.
AmfValue optionalText(const std::optional<std::string>& text) {
  return text ? AmfValue::string(*text) : AmfValue::null();
}

AmfValue parameterValue(const Parameter& parameters) {
  // Null stands for an absent list, an empty array for a list without entries; readParameter
  // restores the two separately.
  AmfValue attributes = AmfValue::null();
  if (parameters.bannerAttributeConfig) {
    AmfArray list;
    for (const auto& a : *parameters.bannerAttributeConfig) {
      // Each attribute is a typed object of its own, with the three texts that readParameter asks
      // for by the same names.
      list.dense.emplace_back(
          AmfObject::sealed(std::string(Record::ATTRIBUTE_NAME), {{"value", AmfValue::string(a.value)},
                                                                  {"attribute", AmfValue::string(a.attribute)},
                                                                  {"description", AmfValue::string(a.description)}}));
    }
    attributes = AmfValue(std::move(list));
  }
  return AmfValue(AmfObject::sealed(
      std::string(Record::PARAMETER_NAME),
      {{"countryISO2", optionalText(parameters.countryISO2)}, {"bannerAttributeConfig", std::move(attributes)}}));
}

using Reader = RecordReader;

SmartAdModel::Tags readTags(Reader& r, std::string_view name) {
  SmartAdModel::Tags tags;
  const AmfValue* value = r.find(name);
  // The member must exist and be an array. The empty list returned here is only a placeholder,
  // since the mark on the reader makes fromAmf refuse the record.
  if (!value || !value->asArray()) {
    r.fail();
    return tags;
  }
  for (const AmfValue& tag : value->asArray()->dense) {
    // One entry that is not text fails the whole list; skipping it would silently shorten the
    // stored configuration.
    if (!tag.asString()) {
      r.fail();
      return {};
    }
    tags.push_back(*tag.asString());
  }
  return tags;
}

Parameter readParameter(Reader& r, std::string_view name) {
  Parameter parameters;
  const AmfValue* value = r.find(name);
  // The parameters must be an object even when both of their fields are unset, which is how
  // parameterValue writes them.
  if (!value || !value->asObject()) {
    r.fail();
    return parameters;
  }
  // A nested object gets its own reader with its own success state, so a failure in it has to be
  // passed on to the outer one by hand.
  Reader inner(*value->asObject());
  parameters.countryISO2 = inner.optionalText("countryISO2");
  const AmfValue* list = inner.find("bannerAttributeConfig");
  if (list && list->asArray()) {
    parameters.bannerAttributeConfig.emplace();
    for (const AmfValue& entry : list->asArray()->dense) {
      // The loop can stop at the first entry of another kind, as the record is already lost.
      if (!entry.asObject()) {
        r.fail();
        break;
      }
      Reader attribute(*entry.asObject());
      BannerAttributeConfig config;
      config.value = attribute.text("value");
      config.attribute = attribute.text("attribute");
      config.description = attribute.text("description");
      // Passes a failure in this entry outward; without it a broken attribute would go unnoticed.
      // The entry is still added, which does no harm because fromAmf discards the model.
      if (!attribute.ok()) r.fail();
      parameters.bannerAttributeConfig->push_back(std::move(config));
    }
  } else if (!list || !list->is(AmfValue::Kind::Null)) {
    // Null is the stored form of an absent list and passes; a missing member or another kind
    // fails.
    r.fail();
  }
  if (!inner.ok()) r.fail();
  return parameters;
}

}  // namespace

// A field added to the model needs an entry here and a matching read in fromAmf, or it comes back
// from the store with its default.
AmfObject RecordType<SmartAdModel>::toAmf(const SmartAdModel& m) {
  std::vector<AmfMember> members = {
      {"bannerTagsInGameSP", tagsValue(m.bannerTagsInGameSP())},
      {"bannerTimeInGameSP", AmfValue::integer(m.bannerTimeInGameSP())},
      {"bannerActiveInGameSP", AmfValue::boolean(m.bannerActiveInGameSP())},
      {"bannerTagsInGameMP", tagsValue(m.bannerTagsInGameMP())},
      {"bannerTimeInGameMP", AmfValue::integer(m.bannerTimeInGameMP())},
      {"bannerActiveInGameMP", AmfValue::boolean(m.bannerActiveInGameMP())},
      {"bannerTagsMenu", tagsValue(m.bannerTagsMenu())},
      {"bannerTimeMenu", AmfValue::integer(m.bannerTimeMenu())},
      {"bannerActiveMenu", AmfValue::boolean(m.bannerActiveMenu())},
      {"fullBannerTags", tagsValue(m.fullBannerTags())},
      {"fullBannerType", AmfValue::string(m.fullBannerType())},
      {"fullBannerValue", AmfValue::integer(m.fullBannerValue())},
      {"fullBannerSize", optionalText(m.fullBannerSize())},
      {"fullBannerActive", AmfValue::boolean(m.fullBannerActive())},
  };
  // Adds six members for each of the four match groups. Since fromAmf looks members up by name,
  // their position does not affect reading.
  for (const MatchNames& names : kMatchNames) {
    const auto& match = m.matchInterstitial(names.which);
    members.push_back({names.tags, tagsValue(match.tags)});
    members.push_back({names.size, optionalText(match.size)});
    members.push_back({names.probability, AmfValue::integer(match.probability)});
    members.push_back({names.blockingProbability, AmfValue::integer(match.blockingProbability)});
    members.push_back({names.blockingTime, AmfValue::integer(match.blockingTime)});
    members.push_back({names.active, AmfValue::boolean(match.active)});
  }
  members.push_back({"mediumRectTags", tagsValue(m.mediumRectTags())});
  members.push_back({"mediumRectProbability", AmfValue::integer(m.mediumRectProbability())});
  members.push_back({"mediumRectActive", AmfValue::boolean(m.mediumRectActive())});
  // The one nested object among the members: the country and the attribute list travel inside it.
  members.push_back({"parameters", parameterValue(m.parameters())});
  members.push_back({"version", AmfValue::integer(m.version())});
  members.push_back({"intranetEnvironmentIsQA", AmfValue::boolean(m.intranetEnvironmentIsQA())});
  // The type name comes from the record's own constant, while the nested objects use
  // PARAMETER_NAME and ATTRIBUTE_NAME.
  return AmfObject::sealed(std::string(QUALIFIED_NAME), std::move(members));
}

std::optional<SmartAdModel> RecordType<SmartAdModel>::fromAmf(const AmfObject& object) {
  Reader r(object);
  SmartAdModel m;
  // The banner times, the full-screen type and value go straight into the fields: the unset
  // marks (-1, "") must come back as they went in, not through the setters' validations.
  m.setBannerTagsInGameSP(readTags(r, "bannerTagsInGameSP"));
  // Held in a local until the final check, like the other values that bypass their setters.
  const std::int32_t timeSP = r.integer("bannerTimeInGameSP");
  m.setBannerActiveInGameSP(r.flag("bannerActiveInGameSP"));
  m.setBannerTagsInGameMP(readTags(r, "bannerTagsInGameMP"));
  const std::int32_t timeMP = r.integer("bannerTimeInGameMP");
  m.setBannerActiveInGameMP(r.flag("bannerActiveInGameMP"));
  m.setBannerTagsMenu(readTags(r, "bannerTagsMenu"));
  const std::int32_t timeMenu = r.integer("bannerTimeMenu");
  m.setBannerActiveMenu(r.flag("bannerActiveMenu"));
  m.setFullBannerTags(readTags(r, "fullBannerTags"));
  const std::string fullType = r.text("fullBannerType");
  const std::int32_t fullValue = r.integer("fullBannerValue");
  m.setFullBannerSize(r.optionalText("fullBannerSize"));
  m.setFullBannerActive(r.flag("fullBannerActive"));
  for (const MatchNames& names : kMatchNames) {
    // A fresh group in each round, so nothing carries over from the previous one; it is stored
    // whole once its six fields are read.
    SmartAdModel::MatchInterstitial match;
    match.tags = readTags(r, names.tags);
    match.size = r.optionalText(names.size);
    match.probability = r.integer(names.probability);
    match.blockingProbability = r.integer(names.blockingProbability);
    match.blockingTime = r.integer(names.blockingTime);
    match.active = r.flag(names.active);
    m.setMatchInterstitial(names.which, std::move(match));
  }
  m.setMediumRectTags(readTags(r, "mediumRectTags"));
  m.setMediumRectProbability(r.integer("mediumRectProbability"));
  m.setMediumRectActive(r.flag("mediumRectActive"));
  // Failures inside the nested object are reported on r, so the check below covers them too.
  m.setParameters(readParameter(r, "parameters"));
  m.setVersion(r.integer("version"));
  m.setIntranetEnvironmentIsQA(r.flag("intranetEnvironmentIsQA"));
  // The single decision point: any mark set by the reads above refuses the record, so a partly
  // read model is not returned.
  if (!r.ok()) return std::nullopt;
  // Written to the fields directly, so a stored time of -1 comes back as -1. Another field whose
  // setter alters or refuses values would need the same pair: a local above and an assignment
  // here.
  m._bannerTimeInGameSP = timeSP;
  m._bannerTimeInGameMP = timeMP;
  m._bannerTimeMenu = timeMenu;
  m._fullBannerType = fullType;
  m._fullBannerValue = fullValue;
  return m;
}

}  // namespace mobile::sharedObject
