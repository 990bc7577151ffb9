// The stored copy of the advertising configuration: written by one store, read by the next.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "mobile/ads/AdModels.h"
#include "mobile/ads/service/SmartAdModelRecord.h"
#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/io/PrivateStorage.h"
#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using mobile::ads::service::BannerAttributeConfig;
using mobile::ads::service::SmartAdModel;
using mobile::sharedObject::RecordType;
using mobile::sharedObject::SharedObjectStore;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

SmartAdModel throughTwoStores(const std::filesystem::path& folder, const SmartAdModel& model) {
  {
    platform::io::PrivateStorage storage(folder);
    SharedObjectStore store(storage, "smartAdSOStore");
    store.registerTypes<SmartAdModel>();
    EXPECT_TRUE(store.writeObject("smartAdObjectName", model));
  }
  platform::io::PrivateStorage storage(folder);
  SharedObjectStore store(storage, "smartAdSOStore");
  store.registerTypes<SmartAdModel>();
  const auto read = store.readObject<SmartAdModel>("smartAdObjectName");
  EXPECT_TRUE(read.has_value());
  return read.value_or(SmartAdModel{});
}

TEST(SmartAdModelRecord, EveryFieldComesBackFromTheNextStore) {
  test_support::TempFolder folder;
  const SmartAdModel model = ads_test::everyFieldSet();
  ASSERT_NE(model, SmartAdModel{});
  EXPECT_EQ(throughTwoStores(folder.path(), model), model);
}

TEST(SmartAdModelRecord, UnsetMarksAndAbsentListsStayAsTheyWere) {
  // The defaults hold values the setters would change (-1 times, an empty criterion), and an
  // absent attribute list differs from an empty one.
  const std::vector<std::pair<const char*, std::function<void(SmartAdModel&)>>> cases = {
      {"defaults", [](SmartAdModel&) {}},
      {"empty attribute list",
       [](SmartAdModel& m) {
         m.setParameters({std::nullopt, std::vector<BannerAttributeConfig>{}});
       }},
      {"extreme numbers", [](SmartAdModel& m) {
         m.setVersion(std::numeric_limits<std::int32_t>::min());
         m.setMediumRectProbability(std::numeric_limits<std::int32_t>::max());
       }}};
  for (const auto& [name, change] : cases) {
    test_support::TempFolder folder;
    SmartAdModel model;
    change(model);
    EXPECT_EQ(throughTwoStores(folder.path(), model), model) << name;
  }
}

TEST(SmartAdModelRecord, ARecordWithAnUnusableFieldGivesNone) {
  const AmfObject good = RecordType<SmartAdModel>::toAmf(ads_test::everyFieldSet());
  ASSERT_EQ(RecordType<SmartAdModel>::fromAmf(good), ads_test::everyFieldSet());
  struct Damage {
    const char* member;
    AmfValue replacement;
  };
  const std::vector<Damage> damages = {
      {"bannerTimeInGameSP", AmfValue::string("31")},
      {"fullBannerSize", AmfValue::integer(3)},
      {"matchEndInterstitialTagsMP", AmfValue(platform::codec::AmfArray::of({AmfValue::integer(1)}))},
      {"mediumRectActive", AmfValue::null()},
      {"parameters", AmfValue::string("PT")},
      {"intranetEnvironmentIsQA", AmfValue::integer(1)},
  };
  for (const Damage& d : damages) {
    AmfObject damaged = good;
    AmfValue* member = damaged.find(d.member);
    ASSERT_NE(member, nullptr) << d.member;
    *member = d.replacement;
    EXPECT_EQ(RecordType<SmartAdModel>::fromAmf(damaged), std::nullopt) << d.member;
  }
  for (const char* missing : {"bannerTagsMenu", "version", "matchStartInterstitialBlockingTimeSP"}) {
    AmfObject shorter = good;
    std::erase_if(shorter.sealedMembers, [&](const auto& m) { return m.name == missing; });
    EXPECT_EQ(RecordType<SmartAdModel>::fromAmf(shorter), std::nullopt) << missing;
  }
}

}  // namespace
