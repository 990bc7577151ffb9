/*
 * Turns the player record into a typed AMF object and back, driven by one table, kFields, that
 * pairs each stored name with a pointer to its member and, for some ints, a range. Writing walks
 * the table and emits the members in its order. Reading starts from a record of defaults, looks up
 * each name, copies the values of the right type, and only then puts out-of-range ints back to
 * their defaults. So one bad member costs only itself, while a value of the wrong kind or class is
 * refused whole.
 */
#include "sudoku/utils/PlayerInfoStoredData.h"

#include <array>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "sudoku/utils/SudokuGameMode.h"

namespace sudoku::utils {

namespace {

using platform::codec::AmfMember;
using platform::codec::AmfObject;
using platform::codec::AmfValue;
using Data = PlayerInfoStoredData;

constexpr std::string_view kLog = "PlayerInfoStoredData";

using FieldPointer = std::variant<int Data::*, bool Data::*, std::string Data::*>;

// The values a stored int may take: low..high, and one more outside them (such as "none yet").
struct Range {
  int low;
  int high;
  std::optional<int> also = std::nullopt;

  // With kBestHint, 0 to 10 and 2147483647 hold, while 11 and -1 do not.
  bool holds(int value) const { return (value >= low && value <= high) || (also && value == *also); }
};

// One row of the table. A range may stand only beside an int pointer: dropOutOfRange takes the int
// alternative out of the variant, and std::get throws for the others.
struct Field {
  std::string_view name;
  FieldPointer pointer;
  // Ints only; none: any value will do (the game keeps no score, so nothing reads the points).
  std::optional<Range> range = std::nullopt;
};

constexpr int kIntMax = std::numeric_limits<int>::max();
// NONE_YET is the largest int, so this range turns away only negative times and needs no extra
// value.
constexpr Range kBestTime{0, Data::NONE_YET};
constexpr Range kBestHint{0, Data::MAX_HINTS, Data::NONE_YET};
// NO_GAME is -1, right below 0, so it can be the low end of the range itself.
constexpr Range kGametime{Data::NO_GAME, kIntMax};
// Holds 3, 4 and 0; 1 and 2 lie between NONE and the modes and are refused.
constexpr Range kGameMode{SudokuGameMode::p3x3, SudokuGameMode::p4x4, SudokuGameMode::NONE};
// The -1 is the level of a new record. Each default must lie in its own range, or a record without
// that member would log a range warning on each read.
constexpr Range kLevel{1, Data::MAX_LEVEL, -1};
constexpr Range kHint{0, Data::MAX_HINTS};

// The stored members: their names and order are the file format.
const std::array<Field, 40> kFields{{
    {"bestTime0", &Data::bestTime0, kBestTime},
    {"bestTime1", &Data::bestTime1, kBestTime},
    {"bestTime2", &Data::bestTime2, kBestTime},
    {"bestTime3", &Data::bestTime3, kBestTime},
    {"bestPoint0", &Data::bestPoint0},
    {"bestPoint1", &Data::bestPoint1},
    {"bestPoint2", &Data::bestPoint2},
    {"bestPoint3", &Data::bestPoint3},
    {"bestHint0", &Data::bestHint0, kBestHint},
    {"bestHint1", &Data::bestHint1, kBestHint},
    {"bestHint2", &Data::bestHint2, kBestHint},
    {"bestHint3", &Data::bestHint3, kBestHint},
    {"bestTime4_0", &Data::bestTime4_0, kBestTime},
    {"bestTime4_1", &Data::bestTime4_1, kBestTime},
    {"bestTime4_2", &Data::bestTime4_2, kBestTime},
    {"bestTime4_3", &Data::bestTime4_3, kBestTime},
    {"bestPoint4_0", &Data::bestPoint4_0},
    {"bestPoint4_1", &Data::bestPoint4_1},
    {"bestPoint4_2", &Data::bestPoint4_2},
    {"bestPoint4_3", &Data::bestPoint4_3},
    {"bestHint4_0", &Data::bestHint4_0, kBestHint},
    {"bestHint4_1", &Data::bestHint4_1, kBestHint},
    {"bestHint4_2", &Data::bestHint4_2, kBestHint},
    {"bestHint4_3", &Data::bestHint4_3, kBestHint},
    {"sound", &Data::sound},
    {"gametime", &Data::gametime, kGametime},
    {"gametime4x4", &Data::gametime4x4, kGametime},
    {"gamemode", &Data::gamemode, kGameMode},
    {"level", &Data::level, kLevel},
    {"hint", &Data::hint, kHint},
    {"numbers", &Data::numbers},
    {"spaces", &Data::spaces},
    {"usednumbers", &Data::usednumbers},
    {"gamemode4x4", &Data::gamemode4x4, kGameMode},
    {"level4x4", &Data::level4x4, kLevel},
    {"hint4x4", &Data::hint4x4, kHint},
    {"numbers4x4", &Data::numbers4x4},
    {"spaces4x4", &Data::spaces4x4},
    {"usednumbers4x4", &Data::usednumbers4x4},
    {"firstTime", &Data::firstTime},
}};

// The overloads let std::visit in toAmf choose the AMF type from the member's own type. A new
// member type in FieldPointer needs one here and a readInto as well.
AmfValue toValue(int value) { return AmfValue::integer(value); }
AmfValue toValue(bool value) { return AmfValue::boolean(value); }
AmfValue toValue(const std::string& value) { return AmfValue::string(value); }

// Each returns false when the stored value is of another type; the field is then left alone.
// Whole doubles count as ints: that is how values beyond 29 bits are stored.
bool readInto(int& field, const AmfValue& value) {
  const auto read = value.asInt32();
  if (read) field = *read;
  return read.has_value();
}
bool readInto(bool& field, const AmfValue& value) {
  const auto read = value.asBool();
  if (read) field = *read;
  return read.has_value();
}
bool readInto(std::string& field, const AmfValue& value) {
  const std::string* read = value.asString();
  if (read) field = *read;
  return read != nullptr;
}

std::string joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const auto name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// Gets the names gathered over a whole read, so a record lacking ten members logs one line, not
// ten.
void reportKeptDefaults(const std::vector<std::string_view>& missing, const std::vector<std::string_view>& mistyped) {
  if (!missing.empty()) {
    platform::log::warn(kLog, "the stored record has no " + joined(missing) + "; keeping the default");
  }
  if (!mistyped.empty()) {
    platform::log::warn(
        kLog, "the stored record has a value of the wrong type for " + joined(mistyped) + "; keeping the default");
  }
}

// A value outside its field's range (a negative best time, say) would show as nonsense or stop the
// game from working; only that field goes back to its default, the rest of the record stays.
void dropOutOfRange(Data& record, const Data& defaults) {
  for (const Field& field : kFields) {
    if (!field.range) continue;
    const auto pointer = std::get<int Data::*>(field.pointer);
    const int value = record.*pointer;
    if (field.range->holds(value)) continue;
    // A stored bestTime0 of -5, for example, becomes NONE_YET again.
    record.*pointer = defaults.*pointer;
    platform::log::warn(kLog, "the stored record has " + std::string(field.name) + " = " + std::to_string(value) +
                                  ", out of range; keeping the default");
  }
}

void fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
}

}  // namespace

// Every row is written, those still at their default included, so fromAmf finds no member missing
// from the result.
AmfValue PlayerInfoStoredData::toAmf() const {
  std::vector<AmfMember> members;
  members.reserve(kFields.size());
  for (const Field& field : kFields) {
    AmfValue value = std::visit([this](auto pointer) { return toValue(this->*pointer); }, field.pointer);
    members.push_back({std::string(field.name), std::move(value)});
  }
  return AmfObject::sealed(std::string(CLASS_NAME), std::move(members));
}

// Only the kind of value and the class name can refuse it. Past those two checks a record is
// returned even if each member has to keep its default.
std::optional<PlayerInfoStoredData> PlayerInfoStoredData::fromAmf(const AmfValue& value, std::string* error) {
  const AmfObject* object = value.asObject();
  if (!object) {
    fail(error, "the stored value is not an object");
    return std::nullopt;
  }
  if (object->className != CLASS_NAME) {
    fail(error, "the stored object is of class '" + object->className + "', not '" + std::string(CLASS_NAME) + "'");
    return std::nullopt;
  }
  // Starts out with the defaults, so a member skipped or mistyped below already holds the value it
  // should keep.
  PlayerInfoStoredData record;
  std::vector<std::string_view> missing;
  std::vector<std::string_view> mistyped;
  for (const Field& field : kFields) {
    const AmfValue* stored = object->find(field.name);
    if (!stored) {
      missing.push_back(field.name);
      continue;
    }
    // The lambda is compiled for each pointer type in the variant, and the type of the member
    // selects the readInto overload.
    const bool read = std::visit([&](auto pointer) { return readInto(record.*pointer, *stored); }, field.pointer);
    if (!read) mistyped.push_back(field.name);
  }
  reportKeptDefaults(missing, mistyped);
  // Must follow the loop, since it judges the values just read. The fresh record supplies the
  // defaults to go back to.
  dropOutOfRange(record, PlayerInfoStoredData{});
  return record;
}

}  // namespace sudoku::utils
