/*
 * Checks a store of named values that is kept as one AMF 3 object in one file of a private folder.
 * Plain values stay in memory until the store is flushed or destroyed, while a typed record is
 * wrapped in a byte block and written at once together with the values waiting before it. The
 * tests write through one store and read through another on the same file, so that what they
 * compare has been on disk. The failure tests also compare the log lines and what is left in the
 * folder, since a file with unusable content is moved aside but one that cannot be opened is left
 * alone.
 */
#include "mobile/sharedObject/SharedObjectStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/sharedObject/TestRecords.h"
#include "platform/codec/Amf3.h"
#include "platform/io/AmfStore.h"
#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using mobile::sharedObject::RecordType;
using mobile::sharedObject::SharedObjectStore;
using platform::codec::AmfArray;
using platform::codec::AmfBytes;
using platform::codec::AmfMember;
using platform::codec::AmfObject;
using platform::codec::AmfValue;
using platform::io::AmfStore;
using platform::io::PrivateStorage;
using store_test::AdSetup;
using store_test::Banner;
using store_test::Other;
using test_support::TempFolder;

namespace {

// Dots inside a store name are accepted; the names that are refused stand in the last test.
constexpr const char* kStore = "com.oakrim.crosspromotion";

// Built from the iterators, so zero bytes are kept and the text can stand for a binary file.
std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The bytes of a store file holding these entries.
std::string storeFileOf(std::vector<AmfMember> entries) {
  // A store file is one untyped object with a member for each entry; with no entries it is what
  // clear() leaves on disk.
  return text(platform::codec::encodeAmf3(AmfValue(AmfObject::anonymous(std::move(entries)))));
}

// Mixes values that are easy to damage on the way: text outside ASCII, a negative number, an empty
// string between two others in a list, a filled optional and a nested record.
AdSetup fullSetup() {
  return AdSetup{"جدول سودوكو 数独", -7, true, {"ca-app-pub-1/2", "", "ca-app-pub-3/4"}, "a note", {"ADX/5", 30}};
}

class SharedObjectStoreTest : public ::testing::Test {
 protected:
  // Fixes the clock at 2026-12-30 13:23:01, which gives files that are kept aside the predictable
  // ending 20261230T132301Z.
  SharedObjectStoreTest() {
    storage.setWallClock([] {
      return std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours(13) +
             std::chrono::minutes(23) + std::chrono::seconds(1);
    });
  }

  // Makes a new instance on the same storage with both test types registered. It is returned by
  // pointer so that a test can end the store's life at a chosen moment, which is when waiting
  // plain values are written.
  std::unique_ptr<SharedObjectStore> open(const std::string& name = kStore) {
    auto store = std::make_unique<SharedObjectStore>(storage, name);
    store->registerTypes<AdSetup, Other>();
    return store;
  }
  fs::path file(const std::string& name = kStore) const { return folder / AmfStore::fileNameFor(name); }
  // What stands in the folder besides the store file, by name.
  std::vector<std::string> othersInFolder() const {
    // Leaves out just the file of kStore, so files kept aside or left over from writing show up
    // here.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path() != file()) names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Declared before storage, which takes its path, so the folder is destroyed after it.
  TempFolder folder{"store"};
  PrivateStorage storage{folder.path()};
  platform::testing::LogCapture logs{platform::log::Level::Info};
};

TEST_F(SharedObjectStoreTest, AnAbsentEntryGivesNoneAndOpeningWritesNothing) {
  auto store = open();
  EXPECT_FALSE(store->readObject("campain"));
  EXPECT_FALSE(store->readObject<AdSetup>("campain"));
  EXPECT_FALSE(store->readObject<Other>("null"));
  EXPECT_TRUE(logs.lines().empty());
  // Closing a store that was only read must not create a file either.
  store.reset();
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(othersInFolder().empty());
}

TEST_F(SharedObjectStoreTest, ATypedRecordReadsBackEqualInThisRunAndTheNext) {
  // The third record holds the largest and smallest 32-bit integers. They lie outside the 29-bit
  // range of AMF 3 integers, -268435456 to 268435455, so they have to survive in another form. The
  // smallest is written as a subtraction because 2147483648 does not fit an int.
  const std::vector<AdSetup> records{AdSetup{}, fullSetup(),
                                     AdSetup{"x", 2147483647, false, {}, std::nullopt, {"", -2147483647 - 1}}};
  for (const AdSetup& record : records) {
    SCOPED_TRACE(record.title);
    {
      auto store = open();
      ASSERT_TRUE(store->writeObject("campain", record));
      EXPECT_EQ(store->readObject<AdSetup>("campain"), record);
      // Stored as its own serialised bytes, naming its type.
      const auto raw = store->readObject("campain");
      // The entry is encoded twice: the store's object holds a byte block, and decoding that block
      // gives the object with its class name.
      ASSERT_TRUE(raw && raw->asBytes());
      const auto inner = platform::codec::decodeAmf3(*raw->asBytes());
      ASSERT_TRUE(inner && inner->asObject());
      EXPECT_EQ(inner->asObject()->className, "test.store.AdSetup");
    }
    // The first store is gone by now, so this record comes from the file.
    EXPECT_EQ(open()->readObject<AdSetup>("campain"), record);
  }
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SharedObjectStoreTest, ATypedRecordIsWrittenAtOnceWithThePlainValuesBeforeIt) {
  auto first = open();
  first->writeObject("shown", AmfValue::integer(3));
  // The plain value is still only in memory here; the typed write that follows takes it to the
  // disk as well.
  EXPECT_FALSE(fs::exists(file()));
  ASSERT_TRUE(first->writeObject("campain", fullSetup()));

  // Another instance reads the file while the first still lives.
  SharedObjectStore second(storage, kStore);
  second.registerTypes<AdSetup>();
  EXPECT_EQ(second.readObject<AdSetup>("campain"), fullSetup());
  EXPECT_EQ(second.readObject("shown"), AmfValue::integer(3));
}

TEST_F(SharedObjectStoreTest, PlainValuesOfEachKindReachTheNextRun) {
  // An array with both a numbered and a named part, to show that neither is lost.
  AmfArray mixed = AmfArray::of({AmfValue::integer(1), AmfValue::string("two")});
  mixed.associative.push_back({"key", AmfValue::boolean(true)});
  // The integer is the smallest that AMF 3 can hold as an integer, and the number is far beyond
  // the integer range. The byte block begins and ends with a zero, so a reader that stops at zeros
  // would lose part of it.
  const std::map<std::string, AmfValue> values{
      {"text", AmfValue::string("market://details?id=com.oakrim ☺")},
      {"empty text", AmfValue::string("")},
      {"integer", AmfValue::integer(-268435456)},
      {"number", AmfValue::number(1.5e300)},
      {"true", AmfValue::boolean(true)},
      {"false", AmfValue::boolean(false)},
      {"null", AmfValue::null()},
      {"bytes", AmfValue::bytes(AmfBytes{0, 0xFF, 0x0A, 0})},
      {"array", AmfValue(mixed)},
      {"object", AmfValue(AmfObject::anonymous(
                     {{"width", AmfValue::integer(600)}, {"list", AmfValue(AmfArray::of({AmfValue::null()}))}}))},
  };
  {
    auto store = open();
    for (const auto& [name, value] : values) store->writeObject(name, value);
    // Replacing keeps one entry.
    store->writeObject("text", AmfValue::string("first"));
    store->writeObject("text", values.at("text"));
    EXPECT_EQ(store->readObject("number"), values.at("number"));
    // Eleven plain writes and a replacement have still not touched the disk; the end of this block
    // destroys the store and writes them.
    EXPECT_FALSE(fs::exists(file()));
  }
  auto again = open();
  for (const auto& [name, value] : values) {
    SCOPED_TRACE(name);
    EXPECT_EQ(again->readObject(name), value);
  }
  const std::string onDisk = TempFolder::readFile(file());
  const auto decoded = platform::codec::decodeAmf3(std::vector<std::uint8_t>(onDisk.begin(), onDisk.end()));
  ASSERT_TRUE(decoded && decoded->asObject());
  // Ten names give ten members, so writing "text" three times did not leave duplicates in the
  // file.
  EXPECT_EQ(decoded->asObject()->dynamicMembers.size(), values.size());
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SharedObjectStoreTest, ClearEmptiesTheStoreOnDisk) {
  {
    auto store = open();
    store->writeObject("null", AmfValue::bytes(AmfBytes(16, 7)));
    ASSERT_TRUE(store->writeObject("campain", fullSetup()));
    store->clear();
    EXPECT_FALSE(store->readObject("campain"));
    // Cleared on disk while this instance still lives.
    EXPECT_FALSE(SharedObjectStore(storage, kStore).readObject("null"));
  }
  // Clearing keeps the file and leaves an empty object in it; the file is not deleted.
  ASSERT_TRUE(fs::is_regular_file(file()));
  EXPECT_EQ(TempFolder::readFile(file()), storeFileOf({}));
}

TEST_F(SharedObjectStoreTest, AnUnusableFileIsKeptAsideAsItWasAndTheStoreStartsEmpty) {
  // A proper store file; the truncated case below is this one without its last 3 bytes.
  const std::string valid = storeFileOf({{"campain", AmfValue::string("kept")}, {"shown", AmfValue::integer(2)}});
  struct Row {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string reason;  // part of the log line
  };
  // Returns a function that writes the content to a path. The content is captured by value because
  // the function is called long after this call has ended.
  const auto bytes = [](std::string content) {
    return [content](const fs::path& path) { TempFolder::writeFile(path, content); };
  };
  // Three cases fail to decode, three decode to something other than an untyped object, one is a
  // single byte over the size limit, and one has a folder where the file should be. A typed object
  // is refused although it has members, because the store's own object has no class name.
  const Row rows[] = {
      {"garbage bytes", bytes("\xFF\x01garbage"), "not AMF 3: "},
      {"an empty file", bytes(""), "not AMF 3: "},
      {"truncated", bytes(valid.substr(0, valid.size() - 3)), "not AMF 3: "},
      {"a text, not an object", bytes(text(platform::codec::encodeAmf3(AmfValue::string("campain")))),
       "not an object of entries"},
      {"an array of entries", bytes(text(platform::codec::encodeAmf3(AmfValue(AmfArray::of({AmfValue::integer(1)}))))),
       "not an object of entries"},
      {"a typed object", bytes(text(platform::codec::encodeAmf3(AmfValue(RecordType<Other>::toAmf(Other{4}))))),
       "not an object of entries"},
      {"over the size cap", bytes(std::string(AmfStore::MAX_FILE_BYTES + 1, '\x0A')), "too large"},
      {"a folder in its place",
       [](const fs::path& path) { TempFolder::writeFile(path / "inside", "something of the player's"); }, ""},
  };
  // The store's file name followed by the moment from the fixed clock.
  const std::string kept = AmfStore::fileNameFor(kStore) + ".unreadable-20261230T132301Z";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    row.make(file());
    const bool isFolder = fs::is_directory(file());
    // A folder has no bytes to compare, so for that case the file inside it is checked later.
    const std::string before = isFolder ? "" : TempFolder::readFile(file());
    logs.clear();

    auto store = open();
    EXPECT_FALSE(store->readObject("campain"));
    EXPECT_FALSE(store->readObject("shown"));
    // Two reads but one line: the problem is reported once per store and not for each read.
    ASSERT_EQ(logs.lines().size(), 1u);
    const std::string& line = logs.lines()[0];
    // rfind() with position 0 tests that the line starts with this text.
    EXPECT_EQ(line.rfind(std::string("[SharedObjectStore] store '") + kStore + "' is unreadable (", 0), 0u) << line;
    EXPECT_NE(line.find(row.reason), std::string::npos) << line;
    EXPECT_NE(line.find("; kept aside as '" + kept + "', starting empty"), std::string::npos) << line;
    ASSERT_EQ(othersInFolder(), std::vector<std::string>{kept});
    if (isFolder) {
      EXPECT_EQ(TempFolder::readFile(folder / kept / "inside"), "something of the player's");
    } else {
      EXPECT_EQ(TempFolder::readFile(folder / kept), before);
    }

    // After the bad file is moved away the store works as usual under its normal name.
    ASSERT_TRUE(store->writeObject("campain", fullSetup()));
    EXPECT_EQ(open()->readObject<AdSetup>("campain"), fullSetup());
  }
}

TEST_F(SharedObjectStoreTest, AFileThatCannotBeReadStaysAsItIsAndNothingIsWritten) {
  // A link to itself: the system cannot open it, though what it stands for may be fine later.
  fs::create_symlink(file().filename(), file());
  auto store = open();
  EXPECT_FALSE(store->readObject("campain"));
  ASSERT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(logs.lines()[0].rfind(std::string("[SharedObjectStore] store '") + kStore + "' cannot be read (", 0), 0u)
      << logs.lines()[0];
  EXPECT_NE(logs.lines()[0].find("it is left as it is"), std::string::npos) << logs.lines()[0];

  logs.clear();
  EXPECT_FALSE(store->writeObject("campain", fullSetup()));
  store->writeObject("shown", AmfValue::integer(1));
  EXPECT_FALSE(store->flush());
  store->clear();
  // Four calls but three lines: the typed write, the flush and the clear try to reach the disk,
  // while the plain write only changes memory.
  EXPECT_EQ(logs.count(std::string("[SharedObjectStore] cannot write store '") + kStore +
                       "': the file there could not be read and is kept as it is"),
            3);
  // Closing with a value still waiting must not write over the link either.
  store.reset();
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(fs::read_symlink(file()), file().filename());
  EXPECT_TRUE(othersInFolder().empty());
}

TEST_F(SharedObjectStoreTest, ATypedReadOfAnEntryThatHoldsNoSuchRecordGivesNone) {
  // Wraps a value as a typed record is stored, so a case can put something else inside the byte
  // block.
  const auto block = [](const AmfValue& value) { return AmfValue::bytes(platform::codec::encodeAmf3(value)); };
  AmfObject unusable = RecordType<AdSetup>::toAmf(fullSetup());
  // The second member is the number, -7 in fullSetup(). Text in its place leaves the class name
  // right but the record unusable.
  unusable.sealedMembers[1].value = AmfValue::string("not a count");
  struct Row {
    const char* what;
    AmfValue entry;
    std::string told;  // the log line after "entry 'campain' of store '<store>' "
  };
  const Row rows[] = {
      {"a plain text", AmfValue::string("campain"), "is no byte block; no test.store.AdSetup read"},
      {"an untyped object", AmfValue(AmfObject::anonymous({{"title", AmfValue::string("x")}})),
       "is no byte block; no test.store.AdSetup read"},
      {"bytes that are no AMF 3", AmfValue::bytes(AmfBytes{0x0A, 0x0B}), "cannot be read as a test.store.AdSetup: "},
      {"a block of another type", block(AmfValue(RecordType<Other>::toAmf(Other{1}))),
       "holds a test.store.Other, not a test.store.AdSetup"},
      {"a block of an untyped object", block(AmfValue(AmfObject::anonymous({}))),
       "holds an untyped object, not a test.store.AdSetup"},
      {"a block of a plain value", block(AmfValue::integer(5)), "holds a plain value, not a test.store.AdSetup"},
      {"a block of the type with an unusable field", block(AmfValue(unusable)), "holds an unusable test.store.AdSetup"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    {
      // Closed at the end of this block, so the entry is read back from the file and not from
      // memory.
      auto store = open();
      store->writeObject("campain", row.entry);
    }
    logs.clear();
    auto store = open();
    EXPECT_FALSE(store->readObject<AdSetup>("campain"));
    ASSERT_EQ(logs.lines().size(), 1u);
    const std::string prefix = std::string("[SharedObjectStore] entry 'campain' of store '") + kStore + "' ";
    // Compares just the beginning of the line, because in some cases more detail follows the
    // expected text.
    EXPECT_EQ(logs.lines()[0].substr(0, prefix.size() + row.told.size()), prefix + row.told);
    // The entry itself is untouched.
    EXPECT_EQ(store->readObject("campain"), row.entry);
  }
}

TEST_F(SharedObjectStoreTest, ATypeThatWasNotRegisteredIsRefused) {
  auto store = open();
  ASSERT_TRUE(store->writeObject("campain", Other{3}));
  // Knows AdSetup but not Other, although the file already holds an Other written by the first
  // store.
  SharedObjectStore bare(storage, kStore);
  bare.registerTypes<AdSetup>();
  logs.clear();
  EXPECT_FALSE(bare.readObject<Other>("campain"));
  EXPECT_FALSE(bare.writeObject("null", Other{4}));
  EXPECT_EQ(logs.lines(),
            (std::vector<std::string>{
                std::string("[SharedObjectStore] type 'test.store.Other' is not registered with store '") + kStore +
                    "'; entry 'campain' is not read",
                std::string("[SharedObjectStore] type 'test.store.Other' is not registered with store '") + kStore +
                    "'; entry 'null' is not written"}));
  // The refused write must leave nothing in memory, and the next check shows that nothing reached
  // the file.
  EXPECT_FALSE(bare.readObject("null"));
  EXPECT_FALSE(open()->readObject("null"));
  // The raw entry is still there for a store that knows the type.
  EXPECT_EQ(open()->readObject<Other>("campain"), Other{3});
}

TEST_F(SharedObjectStoreTest, AStoreNameThatCouldLeaveTheFolderIsRefused) {
  // A step to the parent folder, both kinds of slash, the bare parent name and an empty name.
  for (const char* name : {"../smartAdSOStore", "a/b", "a\\b", "..", ""}) {
    SCOPED_TRACE(name);
    logs.clear();
    auto store = open(name);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"[SharedObjectStore] refused store name '" + std::string(name) +
                                                     "'; it is kept in memory only"});
    // The result is false because nothing reaches the disk, yet the record can be read back from
    // the same instance.
    EXPECT_FALSE(store->writeObject("campain", fullSetup()));
    EXPECT_EQ(store->readObject<AdSetup>("campain"), fullSetup());
  }
  // Where the first name would have ended up, next to the store's folder, had it been used as a
  // path.
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "smartAdSOStore.sol"));
  EXPECT_TRUE(othersInFolder().empty());
}

}  // namespace
