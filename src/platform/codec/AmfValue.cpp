/*
 * Implements a tagged value on top of a variant whose alternative index doubles as the kind.
 * Arrays, objects and byte arrays sit in heap boxes, and the accessors unwrap them so that callers
 * see the content and not the box. Equality goes down through the boxes and the member lists,
 * comparing whole trees.
 */
#include "platform/codec/AmfValue.h"

#include <cmath>

namespace platform::codec {

AmfValue::AmfValue() : _storage(UndefinedTag{}) {}
AmfValue::AmfValue(Storage storage) : _storage(std::move(storage)) {}
AmfValue::AmfValue(AmfArray array) : _storage(AmfBox<AmfArray>(std::move(array))) {}
AmfValue::AmfValue(AmfObject object) : _storage(AmfBox<AmfObject>(std::move(object))) {}
// The copy, move and destroy operations are defaulted here and not in the class, because the boxes
// need AmfArray and AmfObject to be complete types. A moved-from array, object or byte array keeps
// its kind but has an empty box, so only assign to it or destroy it.
AmfValue::AmfValue(const AmfValue&) = default;
AmfValue::AmfValue(AmfValue&&) noexcept = default;
AmfValue& AmfValue::operator=(const AmfValue&) = default;
AmfValue& AmfValue::operator=(AmfValue&&) noexcept = default;
AmfValue::~AmfValue() = default;

AmfValue AmfValue::undefined() { return AmfValue(); }
AmfValue AmfValue::null() { return AmfValue(Storage(NullTag{})); }
// The argument's type selects the alternative, so number(5) is a Double even though its value is
// integral.
AmfValue AmfValue::boolean(bool value) { return AmfValue(Storage(value)); }
AmfValue AmfValue::integer(std::int32_t value) { return AmfValue(Storage(value)); }
AmfValue AmfValue::number(double value) { return AmfValue(Storage(value)); }
AmfValue AmfValue::string(std::string value) { return AmfValue(Storage(std::move(value))); }
AmfValue AmfValue::bytes(AmfBytes value) { return AmfValue(Storage(AmfBox<AmfBytes>(std::move(value)))); }

// Holds only while Kind and Storage list their entries in the same order: an int32_t is
// alternative 3, and Kind::Integer is 3.
AmfValue::Kind AmfValue::kind() const { return static_cast<Kind>(_storage.index()); }

std::optional<bool> AmfValue::asBool() const {
  if (const bool* b = std::get_if<bool>(&_storage)) return *b;
  return std::nullopt;
}

std::optional<std::int32_t> AmfValue::asInteger() const {
  if (const std::int32_t* i = std::get_if<std::int32_t>(&_storage)) return *i;
  return std::nullopt;
}

std::optional<double> AmfValue::asDouble() const {
  if (const double* d = std::get_if<double>(&_storage)) return *d;
  return std::nullopt;
}

const std::string* AmfValue::asString() const { return std::get_if<std::string>(&_storage); }

// The pointer leads into the box, so it is good only while this value keeps that array.
const AmfArray* AmfValue::asArray() const {
  const auto* box = std::get_if<AmfBox<AmfArray>>(&_storage);
  return box ? &box->get() : nullptr;
}

AmfArray* AmfValue::asArray() {
  auto* box = std::get_if<AmfBox<AmfArray>>(&_storage);
  return box ? &box->get() : nullptr;
}

const AmfObject* AmfValue::asObject() const {
  const auto* box = std::get_if<AmfBox<AmfObject>>(&_storage);
  return box ? &box->get() : nullptr;
}

AmfObject* AmfValue::asObject() {
  auto* box = std::get_if<AmfBox<AmfObject>>(&_storage);
  return box ? &box->get() : nullptr;
}

const AmfBytes* AmfValue::asBytes() const {
  const auto* box = std::get_if<AmfBox<AmfBytes>>(&_storage);
  return box ? &box->get() : nullptr;
}

std::optional<double> AmfValue::asNumber() const {
  if (const auto i = asInteger()) return static_cast<double>(*i);
  return asDouble();
}

std::optional<std::int32_t> AmfValue::asInt32() const {
  if (const auto i = asInteger()) return i;
  const auto d = asDouble();
  // Infinities, NaN and fractions are turned away: 3.0 gives 3, 3.5 gives nothing.
  if (!d || !std::isfinite(*d) || std::trunc(*d) != *d) return std::nullopt;
  // Must come before the cast, because converting an out-of-range double to an integer is
  // undefined behaviour.
  if (*d < INT32_MIN || *d > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*d);
}

// Values of different kinds are unequal, so integer 1 differs from double 1.0. Doubles compare as
// usual, so a NaN is not equal to itself.
bool operator==(const AmfValue& a, const AmfValue& b) {
  if (a._storage.index() != b._storage.index()) return false;
  return std::visit(
      [&](const auto& left) {
        using T = std::decay_t<decltype(left)>;
        // The indices were found equal above, so this get cannot throw.
        const T& right = std::get<T>(b._storage);
        // AmfBox has no equality of its own, so the contents are compared.
        if constexpr (std::is_same_v<T, AmfBox<AmfArray>> || std::is_same_v<T, AmfBox<AmfObject>> ||
                      std::is_same_v<T, AmfBox<AmfBytes>>) {
          return left.get() == right.get();
        } else {
          return left == right;
        }
      },
      a._storage);
}

AmfObject AmfObject::sealed(std::string className, std::vector<AmfMember> members) {
  AmfObject object;
  object.className = std::move(className);
  object.sealedMembers = std::move(members);
  return object;
}

AmfObject AmfObject::anonymous(std::vector<AmfMember> members) {
  AmfObject object;
  object.dynamicMembers = std::move(members);
  // Set even when there are no members, so that an empty object is still encoded with dynamic
  // traits.
  object.dynamic = true;
  return object;
}

// A linear search where the first match wins, so a sealed member hides a dynamic one of the same
// name. Gives nullptr when there is no match.
const AmfValue* AmfObject::find(std::string_view name) const {
  for (const auto* list : {&sealedMembers, &dynamicMembers}) {
    for (const AmfMember& m : *list) {
      if (m.name == name) return &m.value;
    }
  }
  return nullptr;
}

// as_const selects the const overload; without it this would call itself forever. Casting the
// const away is valid because this object is not const.
AmfValue* AmfObject::find(std::string_view name) { return const_cast<AmfValue*>(std::as_const(*this).find(name)); }

}  // namespace platform::codec
