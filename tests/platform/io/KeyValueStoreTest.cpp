#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/TempFolder.h"
#include "platform/testing/LogCapture.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace platform::io;
using nlohmann::json;

class KeyValueStoreTest : public fixtures::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    storage = std::make_unique<PrivateStorage>(folder() / "data");
    storage->setWallClock([] {
      return std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours(13) +
             std::chrono::minutes(23) + std::chrono::seconds(1);
    });
  }
  fs::path storeFile(const std::string& name) const { return folder() / "data" / KeyValueStore::fileNameFor(name); }

  std::unique_ptr<PrivateStorage> storage;
  platform::testing::LogCapture logs{log::level()};
};

TEST_F(KeyValueStoreTest, FlushedEntriesReachASecondInstance) {
  const json campaign = {{"id", 7}, {"title", "جدول سودوكو 数独"}, {"links", {"https://a", "market://b"}}};
  {
    auto store = KeyValueStore::open(*storage, "com.oakrim.crosspromotion");
    ASSERT_TRUE(store);
    store->set("campaign", campaign);
    store->set("shown", 3);
    store->set("ratio", 0.25);
    store->set("enabled", false);
    store->set("removed", "soon gone");
    store->remove("removed");
    ASSERT_TRUE(store->flush());
    store->set("unflushed", "only in memory");
  }
  auto again = KeyValueStore::open(*storage, "com.oakrim.crosspromotion");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->get("campaign"), campaign);
  EXPECT_EQ(again->get("shown"), 3);
  EXPECT_EQ(again->get("ratio"), 0.25);
  EXPECT_EQ(again->get("enabled"), false);
  EXPECT_FALSE(again->has("removed"));
  EXPECT_FALSE(again->has("unflushed"));
  EXPECT_TRUE(again->get("unflushed").is_null());
  EXPECT_FALSE(again->hasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, StoresOfDifferentNamesAreSeparateAndClearPersists) {
  auto ads = KeyValueStore::open(*storage, "smartAdSOStore");
  auto promo = KeyValueStore::open(*storage, "com.oakrim.crosspromotion");
  ads->set("smartAdObjectName", {{"version", 2}});
  promo->set("campaign", 1);
  ASSERT_TRUE(ads->flush());
  ASSERT_TRUE(promo->flush());
  promo->clear();
  ASSERT_TRUE(promo->flush());

  EXPECT_TRUE(KeyValueStore::open(*storage, "com.oakrim.crosspromotion")->entries().empty());
  EXPECT_EQ(KeyValueStore::open(*storage, "smartAdSOStore")->get("smartAdObjectName"), json({{"version", 2}}));
}

TEST_F(KeyValueStoreTest, TextsThatAreNotUtf8DoNotBreakTheFlush) {
  auto store = KeyValueStore::open(*storage, "smartAdSOStore");
  store->set("broken", std::string("ab\xff\xfe"));
  store->set("fine", "ok");
  ASSERT_TRUE(store->flush());
  auto again = KeyValueStore::open(*storage, "smartAdSOStore");
  EXPECT_EQ(again->get("fine"), "ok");
  EXPECT_TRUE(again->get("broken").is_string());
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  const std::vector<std::string> contents{"{\"campaign\": ", "[1, 2, 3]", "", "\"just text\""};
  const std::string kept = KeyValueStore::fileNameFor("com.oakrim.crosspromotion") + ".unreadable-20261230T132301Z";
  std::vector<std::string> keptNames;
  for (const auto& content : contents) {
    SCOPED_TRACE(content);
    logs.clear();
    writeFile(storeFile("com.oakrim.crosspromotion"), content);

    auto store = KeyValueStore::open(*storage, "com.oakrim.crosspromotion");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->entries().empty());
    // All in one second: each later copy is counted on rather than put over an earlier one.
    keptNames.push_back(keptNames.empty() ? kept : kept + "-" + std::to_string(keptNames.size() + 1));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("[KeyValueStore] store 'com.oakrim.crosspromotion' is unreadable"),
              std::string::npos);
    EXPECT_NE(logs.lines()[0].find("; kept aside as '" + keptNames.back() + "', starting empty"), std::string::npos)
        << logs.lines()[0];

    store->set("campaign", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(KeyValueStore::open(*storage, "com.oakrim.crosspromotion")->get("campaign"), 1);
  }
  for (std::size_t i = 0; i < contents.size(); ++i) {
    ASSERT_TRUE(fs::is_regular_file(folder() / "data" / keptNames[i])) << keptNames[i];
    EXPECT_EQ(readFile(folder() / "data" / keptNames[i]), contents[i]);
  }
}

TEST_F(KeyValueStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
  for (const char* name : {"../smartAdSOStore", "a/b", "a\\b", "..", "x..y", ""}) {
    SCOPED_TRACE(name);
    logs.clear();
    EXPECT_FALSE(KeyValueStore::open(*storage, name));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0], "[KeyValueStore] refused store name '" + std::string(name) + "'");
  }
  EXPECT_FALSE(fs::exists(folder() / "smartAdSOStore.store.json"));
  EXPECT_TRUE(KeyValueStore::open(*storage, "com.oakrim.crosspromotion"));
}
