/*
 * Turns an AmfValue tree into AMF 3 bytes in one depth-first pass: a marker byte, then the
 * payload, with containers calling back into write for their children. The string and traits
 * tables live for one encodeAmf3 call and number their entries in the order they are first
 * written. A reader rebuilds them in that same order, so moving a write breaks later references. A
 * false from any step travels up to encodeAmf3, which drops the partial output. Repeated arrays,
 * objects and byte arrays are written in full each time.
 */
#include <bit>
#include <map>
#include <string_view>
#include <unordered_map>

#include "platform/codec/Amf3.h"
#include "platform/codec/Amf3Format.h"

namespace platform::codec {
namespace {

using namespace amf3;

class Amf3Writer {
 public:
  // False when the value cannot be expressed in AMF 3.
  bool write(const AmfValue& value) {
    // The kind picks the accessor, so each optional or pointer dereferenced here holds a payload.
    switch (value.kind()) {
      case AmfValue::Kind::Undefined: return put(kUndefined);
      case AmfValue::Kind::Null: return put(kNull);
      case AmfValue::Kind::Bool: return put(*value.asBool() ? kTrue : kFalse);
      case AmfValue::Kind::Integer: return writeInteger(*value.asInteger());
      case AmfValue::Kind::Double: return put(kDouble) && writeDouble(*value.asDouble());
      case AmfValue::Kind::String: return put(kString) && writeString(*value.asString());
      case AmfValue::Kind::Array: return writeArray(*value.asArray());
      case AmfValue::Kind::Object: return writeObject(*value.asObject());
      case AmfValue::Kind::ByteArray: return writeBytes(*value.asBytes());
    }
    return false;
  }

  std::vector<std::uint8_t> take() { return std::move(_out); }

 private:
  // Returns true every time, so that a marker can be chained to its payload with &&.
  bool put(std::uint8_t byte) {
    _out.push_back(byte);
    return true;
  }

  // Seven bits per byte, highest first, the top bit meaning that another byte follows: 300 becomes
  // 0x82 0x2C. A value above 29 bits fails before any byte is written.
  bool writeU29(std::uint32_t v) {
    if (v > kU29Max) return false;
    if (v < 0x80) return put(static_cast<std::uint8_t>(v));
    if (v < 0x4000) {
      put(static_cast<std::uint8_t>((v >> 7) | 0x80));
      return put(static_cast<std::uint8_t>(v & 0x7F));
    }
    if (v < 0x200000) {
      put(static_cast<std::uint8_t>((v >> 14) | 0x80));
      put(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
      return put(static_cast<std::uint8_t>(v & 0x7F));
    }
    // The fourth byte carries eight bits, not seven.
    put(static_cast<std::uint8_t>((v >> 22) | 0x80));
    // The shifts are 15 and 8, not 14 and 7, because the last byte takes eight bits; kU29Max comes
    // out as four 0xFF bytes.
    put(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
    put(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
    return put(static_cast<std::uint8_t>(v & 0xFF));
  }

  // A length or count with the "inline" flag in the low bit.
  bool writeInlineLength(std::size_t length) {
    // The bound is tested on the size_t, before the cast could cut off high bits. A length of 3 is
    // written as 7.
    return length <= kLengthMax && writeU29((static_cast<std::uint32_t>(length) << 1) | 1);
  }

  bool writeInteger(std::int32_t v) {
    if (v < kIntegerMin || v > kIntegerMax) return put(kDouble) && writeDouble(v);
    // The mask keeps the low 29 bits of the two's complement form, so -1 is written as 0x1FFFFFFF.
    return put(kInteger) && writeU29(static_cast<std::uint32_t>(v) & kU29Max);
  }

  bool writeDouble(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    // Most significant byte first, whatever the host's byte order: 1.0 starts with 0x3F 0xF0.
    for (int shift = 56; shift >= 0; shift -= 8) put(static_cast<std::uint8_t>(bits >> shift));
    return true;
  }

  // UTF-8-vr: a reference to an earlier occurrence, or the bytes inline. The empty string
  // is always inline and never enters the table.
  bool writeString(std::string_view s) {
    if (s.empty()) return writeU29(1);
    const auto found = _strings.find(std::string(s));
    // A clear low bit marks a reference: index 2 is written as 4.
    if (found != _strings.end()) return writeU29(found->second << 1);
    if (!writeInlineLength(s.size())) return false;
    _out.insert(_out.end(), s.begin(), s.end());
    // The index is the table size before insertion. The cap keeps a shifted index within 29 bits;
    // new strings met once the table is full still go out inline.
    if (_strings.size() <= kLengthMax) {
      _strings.emplace(std::string(s), static_cast<std::uint32_t>(_strings.size()));
    }
    return true;
  }

  // Named entries up to the empty name that ends them; an empty name of our own can't be said.
  bool writeNamedList(const std::vector<AmfMember>& members) {
    for (const AmfMember& m : members) {
      if (m.name.empty() || !writeString(m.name) || !write(m.value)) return false;
    }
    return writeU29(1);
  }

  // The dense count comes first but the dense values last, after the named entries. An array
  // holding just true is 0x09 0x03 0x01 0x03.
  bool writeArray(const AmfArray& array) {
    put(kArray);
    if (!writeInlineLength(array.dense.size())) return false;
    if (!writeNamedList(array.associative)) return false;
    for (const AmfValue& v : array.dense) {
      if (!write(v)) return false;
    }
    return true;
  }

  bool writeObject(const AmfObject& object) {
    put(kObject);
    // Dynamic members force the flag on, since a reader looks for them only when the traits say
    // so.
    const bool dynamic = object.dynamic || !object.dynamicMembers.empty();
    // The traits get their index before any member value is written, so a nested object of the
    // same shape can already refer to them.
    if (!writeTraits(object, dynamic)) return false;
    for (const AmfMember& m : object.sealedMembers) {
      if (!write(m.value)) return false;
    }
    return !dynamic || writeNamedList(object.dynamicMembers);
  }

  // Objects of the same class and members share their traits: the first writes them,
  // later ones refer to them.
  bool writeTraits(const AmfObject& object, bool dynamic) {
    const std::string key = traitsKey(object, dynamic);
    const auto found = _traits.find(key);
    if (found != _traits.end()) {
      // kInlineTraitsFlag stays clear to mark a reference: index 1 is written as 5.
      return writeU29((found->second << kTraitsIndexShift) | kInlineFlag);
    }
    const std::size_t count = object.sealedMembers.size();
    if (count > kSealedCountMax) return false;
    // Two sealed members without the dynamic flag give 0x23.
    const std::uint32_t header = (static_cast<std::uint32_t>(count) << kSealedCountShift) |
                                 (dynamic ? kDynamicFlag : 0) | kInlineTraitsFlag | kInlineFlag;
    if (!writeU29(header) || !writeString(object.className)) return false;
    for (const AmfMember& m : object.sealedMembers) {
      if (!writeString(m.name)) return false;
    }
    if (_traits.size() <= kTraitsIndexMax) {
      _traits.emplace(key, static_cast<std::uint32_t>(_traits.size()));
    }
    return true;
  }

  // Length-prefixed parts keep names containing any byte apart.
  static std::string traitsKey(const AmfObject& object, bool dynamic) {
    // The dynamic flag is part of the header, so it must be part of the key. Class "a" with member
    // "bc" gives s1:a2:bc, while "ab" with "c" gives s2:ab1:c.
    std::string key(1, dynamic ? 'd' : 's');
    const auto add = [&key](const std::string& part) {
      key += std::to_string(part.size());
      key += ':';
      key += part;
    };
    add(object.className);
    for (const AmfMember& m : object.sealedMembers) add(m.name);
    return key;
  }

  bool writeBytes(const AmfBytes& bytes) {
    put(kByteArray);
    if (!writeInlineLength(bytes.size())) return false;
    _out.insert(_out.end(), bytes.begin(), bytes.end());
    return true;
  }

  std::vector<std::uint8_t> _out;
  std::unordered_map<std::string, std::uint32_t> _strings;
  std::map<std::string, std::uint32_t> _traits;
};

}  // namespace

std::vector<std::uint8_t> encodeAmf3(const AmfValue& value) {
  Amf3Writer writer;
  // A successful write leaves at least a marker byte, so an empty result can only mean failure.
  if (!writer.write(value)) return {};
  return writer.take();
}

}  // namespace platform::codec
