/*
 * Prints AMF values as short text when a GoogleTest comparison fails. PrintTo switches on the kind
 * of the value and recurses into dense array elements; named members go through printMembers,
 * which calls PrintTo for each value in turn.
 */
#pragma once
// Readable AMF values in test failure messages.

#include <ostream>

#include "platform/codec/AmfValue.h"

namespace platform::codec {

// Declared ahead because PrintTo and printMembers call each other.
inline void printMembers(const std::vector<AmfMember>& members, std::ostream* os);

inline void PrintTo(const AmfValue& v, std::ostream* os) {
  using K = AmfValue::Kind;
  // Each accessor is dereferenced without a check, which relies on kind() and the accessor
  // agreeing about what the value holds.
  switch (v.kind()) {
    case K::Undefined: *os << "undefined"; return;
    case K::Null: *os << "null"; return;
    case K::Bool: *os << (*v.asBool() ? "true" : "false"); return;
    case K::Integer: *os << "int " << *v.asInteger(); return;
    case K::Double: *os << "double " << *v.asDouble(); return;
    case K::String: *os << '"' << *v.asString() << '"'; return;
    // Only the length is printed, so two different byte arrays of equal size look the same in a
    // failure message.
    case K::ByteArray: *os << "bytes[" << v.asBytes()->size() << "]"; return;
    case K::Array:
      *os << "[";
      for (const AmfValue& e : v.asArray()->dense) {
        PrintTo(e, os);
        *os << ", ";
      }
      printMembers(v.asArray()->associative, os);
      *os << "]";
      return;
    case K::Object:
      *os << v.asObject()->className << "{";
      printMembers(v.asObject()->sealedMembers, os);
      *os << (v.asObject()->dynamic ? " | dynamic: " : " | ");
      printMembers(v.asObject()->dynamicMembers, os);
      *os << "}";
      return;
  }
}

inline void printMembers(const std::vector<AmfMember>& members, std::ostream* os) {
  for (const AmfMember& m : members) {
    *os << m.name << ": ";
    PrintTo(m.value, os);
    *os << ", ";
  }
}

}  // namespace platform::codec
