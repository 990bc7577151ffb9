/*
 * Checks a named store of JSON entries kept in a private folder, from opening through changes to
 * flushing. Changes live in memory until a flush, so the tests open a second store of the same
 * name to see what reached the disk. A file that cannot be understood is moved aside under a dated
 * name and the store starts empty; if it cannot be moved, flushing is refused so that it survives.
 * Limits on depth and size apply both to what is loaded and to what is saved.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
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

// A value of arrays nested `depth` levels deep around a number, built without recursion.
json nested(std::size_t depth) {
  json value = 1;
  for (std::size_t i = 0; i < depth; ++i) {
    json around = json::array();
    // Moving keeps each step cheap; a copy would walk the whole nest again, recursively, and could
    // exhaust the stack at great depths.
    around.push_back(std::move(value));
    value = std::move(around);
  }
  return value;
}

// A store file whose one entry is nested so that the file is `depth` levels deep.
std::string fileNested(std::size_t depth) {
  // The outer object is itself one level, hence depth - 1 arrays: a depth of 3 gives {"a":[[]]}.
  return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

class KeyValueStoreTest : public fixtures::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    storage = std::make_unique<PrivateStorage>(folder() / "data");
    // A fixed clock makes the names of kept copies predictable: this moment becomes the suffix
    // 20261230T132301Z.
    storage->setWallClock([] {
      return std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours(13) +
             std::chrono::minutes(23) + std::chrono::seconds(1);
    });
  }
  fs::path storeFile(const std::string& name) const { return folder() / "data" / KeyValueStore::fileNameFor(name); }
  // The copies kept aside in the storage folder, by name, with their content.
  std::map<std::string, std::string> keptCopies() const {
    // Names and contents are gathered together, so one comparison shows both that the expected
    // copy is intact and that no other copy exists.
    std::map<std::string, std::string> copies;
    for (const auto& entry : fs::directory_iterator(folder() / "data")) {
      const std::string name = entry.path().filename().string();
      if (name.find(".unreadable") != std::string::npos) copies[name] = readFile(entry.path());
    }
    return copies;
  }

  std::unique_ptr<PrivateStorage> storage;
  platform::testing::LogCapture logs{log::level()};
};

TEST_F(KeyValueStoreTest, FlushedEntriesReachASecondInstance) {
  // The outer braces become an object because each item is a pair starting with a string, while
  // the bare strings of "links" become an array.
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
    // Set after the flush and followed by the end of the scope, this shows that destroying a store
    // does not save it.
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
  // Asking for an absent entry gives JSON null, so has() is what tells it from a stored null.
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
  // Clearing is a change like any other and reaches the disk only with the next flush.
  promo->clear();
  ASSERT_TRUE(promo->flush());

  EXPECT_TRUE(KeyValueStore::open(*storage, "com.oakrim.crosspromotion")->entries().empty());
  EXPECT_EQ(KeyValueStore::open(*storage, "smartAdSOStore")->get("smartAdObjectName"), json({{"version", 2}}));
}

TEST_F(KeyValueStoreTest, TextsThatAreNotUtf8DoNotBreakTheFlush) {
  auto store = KeyValueStore::open(*storage, "smartAdSOStore");
  // By default the JSON library throws when it writes out a string that is not valid UTF-8; one
  // such value must not cost the other entries their flush.
  store->set("broken", std::string("ab\xff\xfe"));
  store->set("fine", "ok");
  ASSERT_TRUE(store->flush());
  auto again = KeyValueStore::open(*storage, "smartAdSOStore");
  EXPECT_EQ(again->get("fine"), "ok");
  // Only the type is checked, since the invalid bytes need not come back unchanged.
  EXPECT_TRUE(again->get("broken").is_string());
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // A cut-off object, an array, an empty file and a bare string: the second and fourth are valid
  // JSON, but a store has to be an object at its top level.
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
    // The first copy has the plain dated name and the next ones end in -2, -3 and -4, because the
    // clock stands still.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("[KeyValueStore] store 'com.oakrim.crosspromotion' is unreadable"),
              std::string::npos);
    EXPECT_NE(logs.lines()[0].find("; kept aside as '" + keptNames.back() + "', starting empty"), std::string::npos)
        << logs.lines()[0];

    // The store must stay usable under its own name after the bad file has been moved away.
    store->set("campaign", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(KeyValueStore::open(*storage, "com.oakrim.crosspromotion")->get("campaign"), 1);
  }
  // Checked after the loop, so that a later round writing over an earlier copy would show.
  for (std::size_t i = 0; i < contents.size(); ++i) {
    ASSERT_TRUE(fs::is_regular_file(folder() / "data" / keptNames[i])) << keptNames[i];
    EXPECT_EQ(readFile(folder() / "data" / keptNames[i]), contents[i]);
  }
}

TEST_F(KeyValueStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
  // Two dots in a row are refused even inside a name such as "x..y", while single dots are fine,
  // as the last check of this test shows.
  for (const char* name : {"../smartAdSOStore", "a/b", "a\\b", "..", "x..y", ""}) {
    SCOPED_TRACE(name);
    logs.clear();
    EXPECT_FALSE(KeyValueStore::open(*storage, name));
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0], "[KeyValueStore] refused store name '" + std::string(name) + "'");
  }
  // This is where "../smartAdSOStore" would have landed, one level above the data folder.
  EXPECT_FALSE(fs::exists(folder() / "smartAdSOStore.store.json"));
  EXPECT_TRUE(KeyValueStore::open(*storage, "com.oakrim.crosspromotion"));
}

TEST_F(KeyValueStoreTest, AFileTooDeepOrTooLargeIsKeptAsideUnreadAndUnchanged) {
  // The text around the filler, {"a":" and "}, takes 8 bytes, so MAX_FILE_BYTES - 8 letters hit
  // the limit exactly and one more gives 1048577 bytes.
  const std::string atLimit = "{\"a\":\"" + std::string(KeyValueStore::MAX_FILE_BYTES - 8, 'x') + "\"}";
  const std::string overLimit = "{\"a\":\"" + std::string(KeyValueStore::MAX_FILE_BYTES - 7, 'x') + "\"}";
  struct Row {
    const char* what;
    std::string content;
    bool loads;
    std::string reason;  // part of the log line
  };
  const Row rows[] = {
      {"as deep as a store may be", fileNested(KeyValueStore::MAX_DEPTH), true, ""},
      {"a level deeper", fileNested(KeyValueStore::MAX_DEPTH + 1), false, "nested deeper than 64 levels"},
      // Writing this out again used to overflow the stack.
      {"70000 levels deep", fileNested(70000), false, "nested deeper than 64 levels"},
      {"as large as a store may be", atLimit, true, ""},
      {"a byte larger", overLimit, false, "is too large: 1048577 bytes"},
  };
  ASSERT_EQ(atLimit.size(), KeyValueStore::MAX_FILE_BYTES);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Copies from the previous row would otherwise remain, and the next one in the same second
    // would get a counted name.
    fs::remove_all(folder() / "data");
    logs.clear();
    const std::string& content = row.content;
    writeFile(storeFile("smartAdSOStore"), content);

    auto store = KeyValueStore::open(*storage, "smartAdSOStore");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->has("a"), row.loads);
    if (row.loads) {
      EXPECT_TRUE(logs.lines().empty());
      EXPECT_TRUE(keptCopies().empty());
      continue;
    }
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find(row.reason), std::string::npos) << logs.lines()[0];
    const std::string kept = "smartAdSOStore.store.json.unreadable-20261230T132301Z";
    EXPECT_EQ(keptCopies(), (std::map<std::string, std::string>{{kept, content}}));

    store->set("b", 2);
    ASSERT_TRUE(store->flush());
    // Only the new entry is there: nothing of the refused file leaked into the store.
    EXPECT_EQ(KeyValueStore::open(*storage, "smartAdSOStore")->entries(), json({{"b", 2}}));
    EXPECT_EQ(readFile(folder() / "data" / kept), content);
  }
}

TEST_F(KeyValueStoreTest, AFileThatWasNotUnderstoodAndStaysIsNeverWrittenOver) {
  struct Row {
    const char* what;
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string told;  // part of the log line
  };
  // Too long a name for a kept copy beside it.
  const std::string longName(225, 'n');
  // The long name plus ".store.json" makes 236 bytes, within the usual limit of 255 for a file
  // name. The 28 bytes of ".unreadable-20261230T132301Z" would bring it to 264, so the move aside
  // fails. In the other row the file is a link to itself, which cannot be opened.
  const Row rows[] = {
      {"cannot be kept aside", longName, [](const fs::path& file) { writeFile(file, "{\"a\": "); },
       "is unreadable (not valid JSON: "},
      {"cannot be read at all", "smartAdSOStore",
       [](const fs::path& file) { fs::create_symlink(file.filename(), file); }, "cannot be read ("},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    logs.clear();
    const fs::path file = storeFile(row.name);
    fs::create_directories(file.parent_path());
    row.make(file);
    // The status of the link itself is taken, since following a loop would only give an error.
    const auto before = fs::symlink_status(file).type();
    const std::string content = fs::is_symlink(file) ? "" : readFile(file);

    auto store = KeyValueStore::open(*storage, row.name);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->entries().empty());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find(row.told), std::string::npos) << logs.lines()[0];

    store->set("b", 2);
    std::string error;
    // The store works in memory, but saving would destroy a file whose content nobody has seen, so
    // the flush has to fail and say why.
    EXPECT_FALSE(store->flush(error));
    EXPECT_NE(error.find("kept as it is"), std::string::npos) << error;
    EXPECT_EQ(fs::symlink_status(file).type(), before);
    if (!content.empty()) {
      EXPECT_EQ(readFile(file), content);
    }
    EXPECT_TRUE(keptCopies().empty());
  }
}

TEST_F(KeyValueStoreTest, NothingIsWrittenWhenNothingChanged) {
  const std::string compact = R"({"a":1,"b":[1,{"c":"d"}]})";
  writeFile(storeFile("smartAdSOStore"), compact);

  auto store = KeyValueStore::open(*storage, "smartAdSOStore");
  // Setting an equal value succeeds without marking the store as changed. The comparison is by
  // content, as the freshly parsed array in the next call shows.
  EXPECT_TRUE(store->set("a", 1));
  EXPECT_TRUE(store->set("b", json::parse(R"([1,{"c":"d"}])")));
  EXPECT_FALSE(store->hasUnsavedChanges());
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(readFile(storeFile("smartAdSOStore")), compact);

  store->set("a", 2);
  ASSERT_TRUE(store->flush());
  EXPECT_NE(readFile(storeFile("smartAdSOStore")), compact);
  EXPECT_EQ(KeyValueStore::open(*storage, "smartAdSOStore")->get("a"), 2);
}

TEST_F(KeyValueStoreTest, AValueTooDeepToStoreIsRefusedAndTheEntryKeepsItsValue) {
  auto store = KeyValueStore::open(*storage, "smartAdSOStore");
  // The entry sits inside the store's object, which takes one of the 64 levels, so a value may
  // have 63.
  const json deepest = nested(KeyValueStore::MAX_DEPTH - 1);
  ASSERT_TRUE(store->set("deep", deepest));
  ASSERT_TRUE(store->flush());

  for (const std::size_t depth : {KeyValueStore::MAX_DEPTH, std::size_t{20000}}) {
    SCOPED_TRACE(depth);
    logs.clear();
    // The refusal has to leave the old value in place and leave nothing waiting to be saved, or a
    // later flush would write a half-made change.
    EXPECT_FALSE(store->set("deep", nested(depth)));
    EXPECT_FALSE(store->set("other", nested(depth)));
    // Both refused calls may log, so only the first line is compared, the one about 'deep'.
    EXPECT_EQ(logs.lines().front(),
              "[KeyValueStore] store 'smartAdSOStore' refused the value of 'deep': nested deeper than 63 levels");
    EXPECT_EQ(store->get("deep"), deepest);
    EXPECT_FALSE(store->has("other"));
    EXPECT_FALSE(store->hasUnsavedChanges());
  }
  EXPECT_EQ(KeyValueStore::open(*storage, "smartAdSOStore")->get("deep"), deepest);
}

TEST_F(KeyValueStoreTest, EntriesTooLargeToBeReadBackAreNotWritten) {
  auto store = KeyValueStore::open(*storage, "smartAdSOStore");
  store->set("campaign", "small");
  ASSERT_TRUE(store->flush());
  const std::string saved = readFile(storeFile("smartAdSOStore"));

  // The value alone is as long as a whole file may be, so its key and quotes push the text over.
  // The size is judged at the flush, not here.
  store->set("banner", std::string(KeyValueStore::MAX_FILE_BYTES, 'x'));
  std::string error;
  EXPECT_FALSE(store->flush(error));
  EXPECT_NE(error.find("more than a store may hold (1048576)"), std::string::npos) << error;
  // The change stays pending after the failed flush, so the caller can remove the large entry and
  // flush again.
  EXPECT_TRUE(store->hasUnsavedChanges());
  EXPECT_EQ(readFile(storeFile("smartAdSOStore")), saved);

  store->remove("banner");
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(KeyValueStore::open(*storage, "smartAdSOStore")->entries(), json({{"campaign", "small"}}));
}
