// The bytes of savegame.bin, read back with the codec rather than through the store, so that the
// file stays what other builds of the game read: raw DEFLATE around one AMF 3 typed object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/codec/Deflate.h"
#include "sudoku/record/RecordTestSupport.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"

namespace sudoku::utils {
namespace {

using fixtures::Bytes;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

// Written out by hand instead of being taken from toAmf, so that a member moved, renamed or added
// there fails here. The order is not grouped by board: the 4x4 best results come before sound, the
// other 4x4 members mostly after usednumbers.
const std::vector<std::string> kMembersInOrder = {
    "bestTime0",   "bestTime1",   "bestTime2",    "bestTime3",      "bestPoint0",   "bestPoint1",   "bestPoint2",
    "bestPoint3",  "bestHint0",   "bestHint1",    "bestHint2",      "bestHint3",    "bestTime4_0",  "bestTime4_1",
    "bestTime4_2", "bestTime4_3", "bestPoint4_0", "bestPoint4_1",   "bestPoint4_2", "bestPoint4_3", "bestHint4_0",
    "bestHint4_1", "bestHint4_2", "bestHint4_3",  "sound",          "gametime",     "gametime4x4",  "gamemode",
    "level",       "hint",        "numbers",      "spaces",         "usednumbers",  "gamemode4x4",  "level4x4",
    "hint4x4",     "numbers4x4",  "spaces4x4",    "usednumbers4x4", "firstTime"};

// The two helpers undo the layers of the file one at a time: the first gives the AMF bytes, the
// second the value they encode. A test can therefore look at either layer.
class RecordFileFormat : public fixtures::RecordStoreTest {
 protected:
  // Saves `record` through the store and returns the inflated content of the file.
  Bytes savedAndInflated(const PlayerInfoStoredData& record) {
    const auto store = this->store();
    // The assignment goes into the store's own record, so it has to come before saveData, which
    // writes that record out.
    store->getInfoData() = record;
    store->saveData();
    std::string error;
    const auto inflated =
        platform::codec::inflateRaw(readFile("savegame.bin"), platform::codec::kDefaultInflateCap, &error);
    EXPECT_TRUE(inflated) << error;
    // The failure is already reported above; empty bytes let the calling test run on to its own
    // checks.
    return inflated.value_or(Bytes{});
  }

  static AmfValue decoded(const Bytes& amf) {
    std::string error;
    const auto value = platform::codec::decodeAmf3(amf, &error);
    EXPECT_TRUE(value) << error;
    return value.value_or(AmfValue{});
  }
};

TEST_F(RecordFileFormat, IsOneTypedObjectWithTheSealedMembersInOrder) {
  const AmfValue value = decoded(savedAndInflated(fixtures::everyFieldChanged()));
  const AmfObject* object = value.asObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->className, "com.oakrim.sudoku.utils::PlayerInfoStoredData");
  EXPECT_FALSE(object->dynamic);
  EXPECT_TRUE(object->dynamicMembers.empty());
  std::vector<std::string> names;
  for (const auto& m : object->sealedMembers) names.push_back(m.name);
  EXPECT_EQ(names, kMembersInOrder);
}

// The traits number is 40 << 4 = 640, plus the two low inline bits, 643. U29 puts seven bits in a
// byte, high part first, with the top bit set while more follow: 643 = 5 * 128 + 3, hence 0x85 and
// 0x03. The name's length gives 45 << 1 | 1 = 91, which fits one byte.
TEST_F(RecordFileFormat, StartsWithInlineSealedTraitsOfFortyMembersAndTheClassName) {
  const Bytes amf = savedAndInflated(PlayerInfoStoredData{});
  const std::string className = "com.oakrim.sudoku.utils::PlayerInfoStoredData";
  // Object marker; U29 traits 40 << 4 | inline traits | inline object; the class name as an
  // inline string of 45 bytes.
  Bytes expected = {0x0A, 0x85, 0x03, 45 << 1 | 1};
  expected.insert(expected.end(), className.begin(), className.end());
  // Must stop the test when the content is too short, since the range copied below would otherwise
  // run past its end.
  ASSERT_GE(amf.size(), expected.size());
  EXPECT_EQ(Bytes(amf.begin(), amf.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(RecordFileFormat, IntegersBeyondTwentyNineBitsAreDoubles) {
  const AmfValue value = decoded(savedAndInflated(fixtures::everyFieldChanged()));
  const AmfObject& object = *value.asObject();
  struct Expectation {
    const char* name;
    AmfValue::Kind kind;
    // A double holds every 32-bit int exactly, so the numbers can be compared for equality.
    double number;
  };
  // AMF 3 integers are signed 29-bit numbers, from -268435456 to 268435455. The rows pair each end
  // with its neighbour outside: 268435455 stays an integer and 268435456 becomes a double, and
  // likewise -268435456 and -268435457. The values are those of everyFieldChanged, so the two must
  // change together.
  const Expectation expectations[] = {
      {"bestPoint4_0", AmfValue::Kind::Integer, -1},      {"bestTime1", AmfValue::Kind::Integer, 268435455},
      {"bestTime2", AmfValue::Kind::Double, 268435456},   {"bestPoint3", AmfValue::Kind::Double, -2147483648.0},
      {"bestPoint0", AmfValue::Kind::Double, 2147483647}, {"bestPoint1", AmfValue::Kind::Integer, -268435456},
      {"bestPoint2", AmfValue::Kind::Double, -268435457}, {"gametime4x4", AmfValue::Kind::Double, 2147483647},
  };
  for (const auto& e : expectations) {
    const AmfValue* member = object.find(e.name);
    ASSERT_NE(member, nullptr) << e.name;
    EXPECT_EQ(member->kind(), e.kind) << e.name;
    EXPECT_EQ(member->asNumber(), e.number) << e.name;
  }
  EXPECT_EQ(object.find("sound")->kind(), AmfValue::Kind::Bool);
  EXPECT_EQ(*object.find("usednumbers")->asString(), "0,2,0/4,0,6/0,0,0");
}

TEST_F(RecordFileFormat, ANewRecordStoresNoneYetAsTheLargestInt) {
  const AmfValue value = decoded(savedAndInflated(PlayerInfoStoredData{}));
  const AmfObject& object = *value.asObject();
  // Read with asNumber because 2147483647 is beyond 29 bits and is stored as a double; the -1
  // values below fit and are read as integers.
  EXPECT_EQ(object.find("bestTime0")->asNumber(), 2147483647.0);
  EXPECT_EQ(object.find("bestHint4_3")->asNumber(), 2147483647.0);
  EXPECT_EQ(object.find("gametime")->asInteger(), -1);
  EXPECT_EQ(object.find("level4x4")->asInteger(), -1);
  EXPECT_EQ(object.find("firstTime")->asBool(), true);
  EXPECT_EQ(*object.find("numbers")->asString(), "");
}

}  // namespace
}  // namespace sudoku::utils
