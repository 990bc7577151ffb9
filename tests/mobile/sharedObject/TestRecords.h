/*
 * Each struct is paired with a RecordType specialization that turns it into a sealed AmfObject
 * under a qualified name and reads it back. Writing puts every field under its own name; reading
 * looks the same names up and gives nullopt when one is absent or of the wrong kind, so a caller
 * gets a whole record or none. The nested record passes through its own specialization in both
 * directions, and the defaulted equality lets a test compare a record with the one read back.
 */
#pragma once
// Small record types for the store's tests: one with a field of every kind a real record has,
// including a nested record, and a second type to mix them up with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/codec/AmfValue.h"

namespace store_test {

struct Banner {
  std::string unit;
  int seconds = 0;

  bool operator==(const Banner&) const = default;
};

struct AdSetup {
  std::string title;
  int count = 0;
  bool active = false;
  std::vector<std::string> tags;
  std::optional<std::string> note;
  Banner banner;

  bool operator==(const AdSetup&) const = default;
};

struct Other {
  int value = 0;

  bool operator==(const Other&) const = default;
};

}  // namespace store_test

namespace mobile::sharedObject {

using platform::codec::AmfArray;
using platform::codec::AmfObject;
using platform::codec::AmfValue;

template <>
struct RecordType<store_test::Banner> {
  static constexpr std::string_view QUALIFIED_NAME = "test.store.Banner";
  static AmfObject toAmf(const store_test::Banner& b) {
    return AmfObject::sealed(std::string(QUALIFIED_NAME),
                             {{"unit", AmfValue::string(b.unit)}, {"seconds", AmfValue::integer(b.seconds)}});
  }
  static std::optional<store_test::Banner> fromAmf(const AmfObject& o) {
    const auto* unit = o.find("unit");
    const auto* seconds = o.find("seconds");
    // The short-circuit order matters: each pointer is tested before it is dereferenced, and each
    // typed value before it is read below.
    if (!unit || !unit->asString() || !seconds || !seconds->asInt32()) return std::nullopt;
    return store_test::Banner{*unit->asString(), *seconds->asInt32()};
  }
};

template <>
struct RecordType<store_test::AdSetup> {
  static constexpr std::string_view QUALIFIED_NAME = "test.store.AdSetup";
  static AmfObject toAmf(const store_test::AdSetup& s) {
    AmfArray tags;
    for (const auto& t : s.tags) tags.dense.push_back(AmfValue::string(t));
    // An absent note is written as an explicit Null rather than left out, because fromAmf rejects
    // an object with no note entry.
    return AmfObject::sealed(std::string(QUALIFIED_NAME),
                             {{"title", AmfValue::string(s.title)},
                              {"count", AmfValue::integer(s.count)},
                              {"active", AmfValue::boolean(s.active)},
                              {"tags", AmfValue(std::move(tags))},
                              {"note", s.note ? AmfValue::string(*s.note) : AmfValue::null()},
                              {"banner", AmfValue(RecordType<store_test::Banner>::toAmf(s.banner))}});
  }
  static std::optional<store_test::AdSetup> fromAmf(const AmfObject& o) {
    store_test::AdSetup s;
    const auto* title = o.find("title");
    const auto* count = o.find("count");
    const auto* active = o.find("active");
    const auto* tags = o.find("tags");
    const auto* note = o.find("note");
    const auto* banner = o.find("banner");
    // The note is tested only for presence here, since it may hold a string or Null; its kind is
    // settled further down.
    if (!title || !title->asString() || !count || !count->asInt32() || !active || !active->asBool() || !tags ||
        !tags->asArray() || !note || !banner || !banner->asObject()) {
      return std::nullopt;
    }
    s.title = *title->asString();
    s.count = *count->asInt32();
    s.active = *active->asBool();
    // One element that is not a string rejects the whole record. Only the dense part is read, as
    // toAmf puts the tags nowhere else.
    for (const auto& t : tags->asArray()->dense) {
      if (!t.asString()) return std::nullopt;
      s.tags.push_back(*t.asString());
    }
    // A string fills the note and Null leaves it empty; a value of another kind, such as an
    // integer, rejects the record.
    if (note->asString()) {
      s.note = *note->asString();
    } else if (!note->is(AmfValue::Kind::Null)) {
      return std::nullopt;
    }
    // A banner that fails its own checks fails the outer record too.
    const auto inner = RecordType<store_test::Banner>::fromAmf(*banner->asObject());
    if (!inner) return std::nullopt;
    s.banner = *inner;
    return s;
  }
};

template <>
struct RecordType<store_test::Other> {
  static constexpr std::string_view QUALIFIED_NAME = "test.store.Other";
  static AmfObject toAmf(const store_test::Other& r) {
    return AmfObject::sealed(std::string(QUALIFIED_NAME), {{"value", AmfValue::integer(r.value)}});
  }
  static std::optional<store_test::Other> fromAmf(const AmfObject& o) {
    // The test is by field, not by class name: an object written from AdSetup has no "value" entry
    // and gives nullopt here.
    const auto* value = o.find("value");
    if (!value || !value->asInt32()) return std::nullopt;
    return store_test::Other{*value->asInt32()};
  }
};

}  // namespace mobile::sharedObject
