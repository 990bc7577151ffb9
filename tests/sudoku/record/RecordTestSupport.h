#pragma once
// A fresh storage folder per test, the store pointed at it, and the log lines it writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/codec/Deflate.h"
#include "platform/core/Log.h"
#include "platform/io/PrivateStorage.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "support/TempFolder.h"

namespace sudoku::utils::fixtures {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The file a save would write, built from a hand-made value.
inline Bytes recordFileOf(const platform::codec::AmfValue& value) {
  return platform::codec::deflateRaw(platform::codec::encodeAmf3(value));
}

// A record whose every field differs from a new record's, with values at the edges of AMF 3's
// integer range and beyond it. Each value lies in the range its field is read with; only the
// points take any int, so the negative edges are stored there.
inline PlayerInfoStoredData everyFieldChanged() {
  PlayerInfoStoredData r;
  r.bestTime0 = 0;
  r.bestTime1 = 268435455;  // the largest AMF 3 integer
  r.bestTime2 = 268435456;  // the smallest value that needs a double
  r.bestTime3 = 1;
  r.bestPoint0 = 2147483647;
  r.bestPoint1 = -268435456;  // the smallest AMF 3 integer
  r.bestPoint2 = -268435457;
  r.bestPoint3 = -2147483647 - 1;
  r.bestHint0 = 0;
  r.bestHint1 = 1;
  r.bestHint2 = 9;
  r.bestHint3 = 10;
  r.bestTime4_0 = 61;
  r.bestTime4_1 = 3600;
  r.bestTime4_2 = 86400;
  r.bestTime4_3 = 2147483646;
  r.bestPoint4_0 = -1;
  r.bestPoint4_1 = 12;
  r.bestPoint4_2 = 13;
  r.bestPoint4_3 = 14;
  r.bestHint4_0 = 2;
  r.bestHint4_1 = 3;
  r.bestHint4_2 = 4;
  r.bestHint4_3 = 5;
  r.sound = false;
  r.gametime = 0;
  r.gametime4x4 = 2147483647;
  r.gamemode = 3;
  r.level = 4;
  r.hint = 6;
  r.numbers = "1,2,3/4,5,6/7,8,9";
  r.spaces = "1,0,2/0,1,0/2,2,1";
  r.usednumbers = "0,2,0/4,0,6/0,0,0";
  r.gamemode4x4 = 4;
  r.level4x4 = 1;
  r.hint4x4 = 8;
  r.numbers4x4 = "16,15/14,13";
  r.spaces4x4 = "1,1/0,2";
  r.usednumbers4x4 = "\u00e9\u65e5/\"quoted\" and , / ;";  // any text, not only numbers
  r.firstTime = false;
  return r;
}

// Catches every log line while a test runs.
struct LogCapture : platform::testing::LogCapture {
  // The first line that starts with `prefix`, or "" when there is none.
  std::string lineStartingWith(const std::string& prefix) const {
    for (const auto& line : lines()) {
      if (line.rfind(prefix, 0) == 0) return line;
    }
    return "";
  }
};

class RecordStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _storage = std::make_unique<platform::io::PrivateStorage>(_folder.path());
    _current = _storage.get();
    LocalFilePlayerInfo::resetForTests();
  }
  void TearDown() override { LocalFilePlayerInfo::resetForTests(); }

  // The one store, created over the current storage on first use, as the start-up does.
  std::shared_ptr<LocalFilePlayerInfo> store() {
    if (_created) return LocalFilePlayerInfo::instance();
    _created = true;
    return LocalFilePlayerInfo::create(*_current);
  }
  // A second start of the game: the store forgets everything and reads the file again.
  std::shared_ptr<LocalFilePlayerInfo> restart() {
    forgetStore();
    return store();
  }
  void forgetStore() {
    LocalFilePlayerInfo::resetForTests();
    _created = false;
  }

  std::filesystem::path pathOf(std::string_view name) const { return _folder / name; }
  bool fileExists(std::string_view name) const { return std::filesystem::exists(pathOf(name)); }
  void writeFile(std::string_view name, const Bytes& bytes) const {
    std::ofstream out(pathOf(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Bytes readFile(std::string_view name) const {
    std::ifstream in(pathOf(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  const std::filesystem::path& folder() const { return _folder.path(); }
  void useStorage(const std::filesystem::path& root) {
    _storage = std::make_unique<platform::io::PrivateStorage>(root);
    _current = _storage.get();
  }
  // Not owned; must outlive the store.
  void useStorage(platform::io::PrivateStorage& storage) { _current = &storage; }
  // Stores made from now on use a storage of the folder that another instance holds, so that
  // every save fails. The holder is returned; it must outlive those stores.
  std::unique_ptr<platform::io::PrivateStorage> useStorageHeldElsewhere() {
    auto holder = std::make_unique<platform::io::PrivateStorage>(folder());
    std::string error;
    EXPECT_EQ(holder->lockForThisInstance(error), platform::io::PrivateStorage::Lock::Taken) << error;
    useStorage(folder());
    EXPECT_EQ(storage().lockForThisInstance(error), platform::io::PrivateStorage::Lock::HeldElsewhere);
    return holder;
  }
  platform::io::PrivateStorage& storage() { return *_current; }

  LogCapture log;

 private:
  test_support::TempFolder _folder{"record"};
  std::unique_ptr<platform::io::PrivateStorage> _storage;
  platform::io::PrivateStorage* _current = nullptr;
  bool _created = false;
};

}  // namespace sudoku::utils::fixtures
