/*
 * Exercises the conversion between a stored record and its AMF typed object in memory, through
 * toAmf and fromAmf. Single tests cover the round trip and members that are missing, unknown or
 * stored dynamically; three parameterized suites then feed one row at a time for refused values,
 * member types and integer ranges. A value that is no record object gives an empty result and a
 * reason, while one bad member only falls back to its default and leaves a log line. Expected
 * defaults are taken from a newly constructed record.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sudoku/record/RecordTestSupport.h"
#include "sudoku/utils/PlayerInfoStoredData.h"

namespace sudoku::utils {
namespace {

using fixtures::LogCapture;
using platform::codec::AmfArray;
using platform::codec::AmfMember;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

// Uses the record's own class name, so that fromAmf gets past its class check and a test sees only
// how the given members are treated.
AmfValue recordObject(std::vector<AmfMember> members) {
  return AmfObject::sealed(std::string(PlayerInfoStoredData::CLASS_NAME), std::move(members));
}

// The value must hold an object, and it must outlive the returned reference, which points into it.
// A name that is not found fails the test without stopping it and gives a shared empty value, so
// the caller's comparison can still run.
const AmfValue& member(const AmfValue& object, std::string_view name) {
  const AmfValue* value = object.asObject()->find(name);
  EXPECT_NE(value, nullptr) << name;
  static const AmfValue none;
  return value ? *value : none;
}

TEST(PlayerInfoStoredData, EveryFieldSurvivesTheTypedObject) {
  const PlayerInfoStoredData changed = fixtures::everyFieldChanged();
  const auto back = PlayerInfoStoredData::fromAmf(changed.toAmf());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, changed);
}

// Guards the round trips: a field that the changed record leaves at its default would pass
// them even if it were never stored.
TEST(PlayerInfoStoredData, TheChangedRecordDiffersFromANewOneInEveryMember) {
  const AmfValue changed = fixtures::everyFieldChanged().toAmf();
  const AmfValue fresh = PlayerInfoStoredData{}.toAmf();
  // Both lists come from toAmf, so one index means the same field in each. The size check has to
  // stop the test, or the loop could run past the shorter list.
  const auto& members = changed.asObject()->sealedMembers;
  ASSERT_EQ(members.size(), fresh.asObject()->sealedMembers.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_NE(members[i].value, fresh.asObject()->sealedMembers[i].value) << members[i].name;
  }
}

TEST(PlayerInfoStoredData, MissingMembersKeepTheirDefaultsAndAreNamedInOneLine) {
  LogCapture log;
  const auto record = PlayerInfoStoredData::fromAmf(recordObject({
      {"bestTime2", AmfValue::integer(95)},
      {"sound", AmfValue::boolean(false)},
      {"numbers", AmfValue::string("1,2/3,4")},
  }));
  ASSERT_TRUE(record);
  PlayerInfoStoredData expected;
  expected.bestTime2 = 95;
  expected.sound = false;
  expected.numbers = "1,2/3,4";
  EXPECT_EQ(*record, expected);
  ASSERT_EQ(log.lines().size(), 1u);
  // The names come in member order, and the step from bestTime1 to bestTime3 shows that the stored
  // member between them is left out.
  EXPECT_NE(log.lines()[0].find("has no bestTime0, bestTime1, bestTime3,"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("usednumbers4x4, firstTime"), std::string::npos);
  EXPECT_EQ(log.lines()[0].find("bestTime2"), std::string::npos);
}

TEST(PlayerInfoStoredData, UnknownMembersAndDynamicExtrasAreSkipped) {
  LogCapture log;
  AmfValue value = PlayerInfoStoredData{}.toAmf();
  AmfObject* object = value.asObject();
  // Index 3 lies between bestTime2 and bestTime3, so each later member moves by one. Reading by
  // position would find this text where bestTime3 belongs; reading by name is not disturbed and
  // logs nothing.
  object->sealedMembers.insert(object->sealedMembers.begin() + 3, {"lastLogin", AmfValue::string("yesterday")});
  object->dynamic = true;
  object->dynamicMembers.push_back({"coins", AmfValue::integer(50)});
  const auto record = PlayerInfoStoredData::fromAmf(value);
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, PlayerInfoStoredData{});
  EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerInfoStoredData, AMemberStoredDynamicallyIsStillRead) {
  LogCapture log;
  // With no sealed members, firstTime can only be found among the dynamic ones. Its default is
  // true, so the false stored here proves that it was read.
  AmfObject object = AmfObject::sealed(std::string(PlayerInfoStoredData::CLASS_NAME), {});
  object.dynamic = true;
  object.dynamicMembers.push_back({"firstTime", AmfValue::boolean(false)});
  const auto record = PlayerInfoStoredData::fromAmf(object);
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->firstTime);
}

// A value that fromAmf must refuse as a whole; the reason need only be a part of the error text.
struct RefusedValue {
  const char* what;
  AmfValue value;
  const char* reason;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failure would print the row as raw bytes.
void PrintTo(const RefusedValue& row, std::ostream* out) { *out << row.what; }

class PlayerInfoStoredDataRefuses : public ::testing::TestWithParam<RefusedValue> {};

TEST_P(PlayerInfoStoredDataRefuses, AnythingButAnObjectOfTheRecordClass) {
  std::string error;
  EXPECT_FALSE(PlayerInfoStoredData::fromAmf(GetParam().value, &error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each near miss isolates one cause. The otherClass row has all the members of a real record, so
// only its name can be at fault; the string row holds the right class name as mere text; the array
// holds a valid record one level down. The row names become part of the test names, so they must
// be unique and plain.
INSTANTIATE_TEST_SUITE_P(
    Values, PlayerInfoStoredDataRefuses,
    ::testing::Values(
        RefusedValue{"anonymous", AmfObject::anonymous({{"sound", AmfValue::boolean(false)}}), "of class ''"},
        RefusedValue{"otherClass",
                     AmfObject::sealed("com.oakrim.sudoku.utils::GameSettings",
                                       PlayerInfoStoredData{}.toAmf().asObject()->sealedMembers),
                     "of class 'com.oakrim.sudoku.utils::GameSettings', not "
                     "'com.oakrim.sudoku.utils::PlayerInfoStoredData'"},
        RefusedValue{"string", AmfValue::string("com.oakrim.sudoku.utils::PlayerInfoStoredData"), "not an object"},
        RefusedValue{"null", AmfValue::null(), "not an object"},
        RefusedValue{"array", AmfArray::of({PlayerInfoStoredData{}.toAmf()}), "not an object"}),
    [](const auto& row) { return std::string(row.param.what); });

// One stored member of a given value: either it is taken, or the field keeps its default and
// the log line says which member had the wrong type.
struct StoredMember {
  const char* what;
  const char* name;
  AmfValue stored;
  bool taken;
};
void PrintTo(const StoredMember& row, std::ostream* out) { *out << row.what; }

class PlayerInfoStoredDataMemberType : public ::testing::TestWithParam<StoredMember> {};

TEST_P(PlayerInfoStoredDataMemberType, IsTakenOrKeepsTheDefault) {
  const StoredMember& row = GetParam();
  LogCapture log;
  const auto record = PlayerInfoStoredData::fromAmf(recordObject({{row.name, row.stored}}));
  ASSERT_TRUE(record);
  // The default comes from a temporary object that member refers into, so the value is copied
  // here, before that object is gone at the end of the statement.
  const AmfValue expected = row.taken ? row.stored : member(PlayerInfoStoredData{}.toAmf(), row.name);
  const AmfValue loaded = member(record->toAmf(), row.name);
  EXPECT_EQ(loaded.asNumber(), expected.asNumber());
  EXPECT_EQ(loaded.asBool(), expected.asBool());
  const auto text = [](const AmfValue& v) { return v.asString() ? *v.asString() : "(none)"; };
  EXPECT_EQ(text(loaded), text(expected));
  // The record's other members are all missing, which is logged as well, so the test looks for
  // this member's own line instead of counting lines.
  bool reported = false;
  for (const auto& line : log.lines()) {
    reported |= line.find("wrong type for " + std::string(row.name)) != std::string::npos;
  }
  EXPECT_EQ(reported, !row.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PlayerInfoStoredDataMemberType,
    ::testing::Values(StoredMember{"intAsInteger", "level", AmfValue::integer(3), true},
                      StoredMember{"intAsWholeDouble", "bestTime0", AmfValue::number(2147483647.0), true},
                      StoredMember{"intAsNegativeWholeDouble", "bestPoint1", AmfValue::number(-2147483648.0), true},
                      StoredMember{"intAsFraction", "bestTime0", AmfValue::number(2.5), false},
                      StoredMember{"intBeyondInt32", "gametime", AmfValue::number(4294967296.0), false},
                      StoredMember{"intAsText", "gametime", AmfValue::string("300"), false},
                      StoredMember{"intAsBoolean", "hint", AmfValue::boolean(true), false},
                      StoredMember{"intAsNull", "level4x4", AmfValue::null(), false},
                      StoredMember{"boolAsBoolean", "sound", AmfValue::boolean(false), true},
                      StoredMember{"boolAsInteger", "sound", AmfValue::integer(0), false},
                      StoredMember{"boolAsText", "firstTime", AmfValue::string("false"), false},
                      StoredMember{"textAsText", "numbers", AmfValue::string("1,2/3,4"), true},
                      StoredMember{"textAsInteger", "spaces4x4", AmfValue::integer(12), false},
                      StoredMember{"textAsUndefined", "usednumbers", AmfValue::undefined(), false}),
    [](const auto& row) { return std::string(row.param.what); });

// One stored int against the values the game writes there: either it is taken, or that field
// alone goes back to its default and one log line names it with the value.
struct RangedMember {
  const char* what;
  const char* name;
  int stored;
  bool taken;
};
void PrintTo(const RangedMember& row, std::ostream* out) { *out << row.what; }

class PlayerInfoStoredDataRange : public ::testing::TestWithParam<RangedMember> {};

TEST_P(PlayerInfoStoredDataRange, AnOutOfRangeValueGoesBackToItsDefaultAndTheRestIsKept) {
  const RangedMember& row = GetParam();
  LogCapture log;
  // Starting from a record without defaults makes it visible if one bad value resets more than its
  // own field.
  AmfValue value = fixtures::everyFieldChanged().toAmf();
  for (auto& m : value.asObject()->sealedMembers) {
    if (m.name == row.name) m.value = AmfValue::integer(row.stored);
  }
  const auto record = PlayerInfoStoredData::fromAmf(value);
  ASSERT_TRUE(record);

  const AmfValue loaded = record->toAmf();
  const AmfValue expected = row.taken ? AmfValue::integer(row.stored)
                                      : member(PlayerInfoStoredData{}.toAmf(), row.name);
  EXPECT_EQ(member(loaded, row.name).asNumber(), expected.asNumber());
  const AmfValue changed = fixtures::everyFieldChanged().toAmf();
  for (const auto& m : changed.asObject()->sealedMembers) {
    if (m.name == row.name) continue;
    EXPECT_EQ(member(loaded, m.name), m.value) << m.name << " is kept";
  }
  const std::string line = "[PlayerInfoStoredData] the stored record has " + std::string(row.name) + " = " +
                           std::to_string(row.stored) + ", out of range; keeping the default";
  // Compares the whole log, so a second line, or any line for a value that is taken, fails too.
  EXPECT_EQ(log.lines(), row.taken ? std::vector<std::string>{} : std::vector<std::string>{line});
}

// The rows sit at the edges of each range. Some ranges have a gap: best hints take 10 and the
// "none yet" value 2147483647 but not 11, and levels take -1 and 4 but neither 0 nor 5. A game
// time may be -1 for no game, while -2 is refused. Points have no lower limit, so -7 stays.
INSTANTIATE_TEST_SUITE_P(
    Values, PlayerInfoStoredDataRange,
    ::testing::Values(
        RangedMember{"negativeBestTime", "bestTime0", -5, false}, RangedMember{"zeroBestTime", "bestTime3", 0, true},
        RangedMember{"noBestTimeYet", "bestTime4_3", 2147483647, true},
        RangedMember{"allHintsLeft", "bestHint2", 10, true},
        RangedMember{"moreHintsThanAGameHas", "bestHint2", 11, false},
        RangedMember{"negativeBestHint", "bestHint4_1", -1, false},
        RangedMember{"noBestHintYet", "bestHint4_1", 2147483647, true},
        RangedMember{"negativePoints", "bestPoint0", -7, true}, RangedMember{"noGame", "gametime", -1, true},
        RangedMember{"timeBelowNoGame", "gametime4x4", -2, false}, RangedMember{"noModeYet", "gamemode", 0, true},
        RangedMember{"unknownMode", "gamemode", 5, false}, RangedMember{"levelZero", "level", 0, false},
        RangedMember{"levelFive", "level4x4", 5, false}, RangedMember{"noLevelYet", "level4x4", -1, true},
        RangedMember{"hardLevel", "level", 4, true}, RangedMember{"negativeHints", "hint", -1, false},
        RangedMember{"noHintsLeft", "hint4x4", 0, true}, RangedMember{"moreHintsThanAGameGets", "hint4x4", 11, false}),
    [](const auto& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace sudoku::utils
