#include "sudoku/utils/PlayerInfoStoredData.h"

#include <array>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

namespace sudoku::utils {

namespace {

using platform::codec::AmfMember;
using platform::codec::AmfObject;
using platform::codec::AmfValue;
using Data = PlayerInfoStoredData;

constexpr std::string_view kLog = "PlayerInfoStoredData";

using FieldPointer = std::variant<int Data::*, bool Data::*, std::string Data::*>;

struct Field {
  std::string_view name;
  FieldPointer pointer;
};

// The stored members: their names and order are the file format.
const std::array<Field, 40> kFields{{
    {"bestTime0", &Data::bestTime0},
    {"bestTime1", &Data::bestTime1},
    {"bestTime2", &Data::bestTime2},
    {"bestTime3", &Data::bestTime3},
    {"bestPoint0", &Data::bestPoint0},
    {"bestPoint1", &Data::bestPoint1},
    {"bestPoint2", &Data::bestPoint2},
    {"bestPoint3", &Data::bestPoint3},
    {"bestHint0", &Data::bestHint0},
    {"bestHint1", &Data::bestHint1},
    {"bestHint2", &Data::bestHint2},
    {"bestHint3", &Data::bestHint3},
    {"bestTime4_0", &Data::bestTime4_0},
    {"bestTime4_1", &Data::bestTime4_1},
    {"bestTime4_2", &Data::bestTime4_2},
    {"bestTime4_3", &Data::bestTime4_3},
    {"bestPoint4_0", &Data::bestPoint4_0},
    {"bestPoint4_1", &Data::bestPoint4_1},
    {"bestPoint4_2", &Data::bestPoint4_2},
    {"bestPoint4_3", &Data::bestPoint4_3},
    {"bestHint4_0", &Data::bestHint4_0},
    {"bestHint4_1", &Data::bestHint4_1},
    {"bestHint4_2", &Data::bestHint4_2},
    {"bestHint4_3", &Data::bestHint4_3},
    {"sound", &Data::sound},
    {"gametime", &Data::gametime},
    {"gametime4x4", &Data::gametime4x4},
    {"gamemode", &Data::gamemode},
    {"level", &Data::level},
    {"hint", &Data::hint},
    {"numbers", &Data::numbers},
    {"spaces", &Data::spaces},
    {"usednumbers", &Data::usednumbers},
    {"gamemode4x4", &Data::gamemode4x4},
    {"level4x4", &Data::level4x4},
    {"hint4x4", &Data::hint4x4},
    {"numbers4x4", &Data::numbers4x4},
    {"spaces4x4", &Data::spaces4x4},
    {"usednumbers4x4", &Data::usednumbers4x4},
    {"firstTime", &Data::firstTime},
}};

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

void reportKeptDefaults(const std::vector<std::string_view>& missing, const std::vector<std::string_view>& mistyped) {
  if (!missing.empty()) {
    platform::log::warn(kLog, "the stored record has no " + joined(missing) + "; keeping the default");
  }
  if (!mistyped.empty()) {
    platform::log::warn(
        kLog, "the stored record has a value of the wrong type for " + joined(mistyped) + "; keeping the default");
  }
}

void fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
}

}  // namespace

AmfValue PlayerInfoStoredData::toAmf() const {
  std::vector<AmfMember> members;
  members.reserve(kFields.size());
  for (const Field& field : kFields) {
    AmfValue value = std::visit([this](auto pointer) { return toValue(this->*pointer); }, field.pointer);
    members.push_back({std::string(field.name), std::move(value)});
  }
  return AmfObject::sealed(std::string(CLASS_NAME), std::move(members));
}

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
  PlayerInfoStoredData record;
  std::vector<std::string_view> missing;
  std::vector<std::string_view> mistyped;
  for (const Field& field : kFields) {
    const AmfValue* stored = object->find(field.name);
    if (!stored) {
      missing.push_back(field.name);
      continue;
    }
    const bool read = std::visit([&](auto pointer) { return readInto(record.*pointer, *stored); }, field.pointer);
    if (!read) mistyped.push_back(field.name);
  }
  reportKeptDefaults(missing, mistyped);
  return record;
}

}  // namespace sudoku::utils
