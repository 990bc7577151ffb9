/*
 * Decodes one AMF 3 value by recursive descent: decodeAmf3() builds an Amf3Reader, readTop() calls
 * readValue(), and that dispatches on the marker and is called again by readArray() and
 * readObject() for nested values. Strings, traits and complex values each have a table, filled in
 * the order read, that later references index. A failing step records its message with fail() and
 * returns false, which the callers pass up at once. Two limits go along: depth counts the levels
 * downwards, while _spent adds up the estimated memory.
 */
#include <bit>
#include <cstdio>
#include <variant>

#include "platform/codec/Amf3.h"
#include "platform/codec/Amf3Format.h"

namespace platform::codec {
namespace {

using namespace amf3;

// The decoded tree's cost per value and per member, roughly their size in memory.
constexpr std::size_t kValueCost = sizeof(AmfValue) + 16;
constexpr std::size_t kMemberCost = sizeof(AmfMember) + 16;

struct Traits {
  std::string className;
  std::vector<std::string> sealedNames;
  bool dynamic = false;
};

// An entry of the object reference table (arrays, objects and byte arrays share it). The
// payload lives in the heap cell of the value being built, which stays put while that
// value is moved into its parent.
struct ComplexEntry {
  std::variant<const AmfArray*, const AmfObject*, const AmfBytes*> payload;
  // False while the contents are still being read; a reference to the entry would then be a cycle.
  bool complete = false;
  // What spend() was charged for the whole value, charged again for each copy.
  std::size_t cost = 0;
  // Levels the value takes, itself included: 1 for an empty array, 2 for an array of numbers.
  std::size_t height = 0;
};

class Amf3Reader {
 public:
  Amf3Reader(std::span<const std::uint8_t> bytes, const Amf3Limits& limits) : _bytes(bytes), _limits(limits) {}

  bool readTop(AmfValue& out) {
    std::size_t height = 0;
    if (!readValue(1, out, height)) return false;
    if (remaining() != 0) {
      return fail("trailing data after the value (" + std::to_string(remaining()) + " bytes)");
    }
    return true;
  }

  const std::string& error() const { return _error; }

 private:
  std::size_t remaining() const { return _bytes.size() - _pos; }

  // The first message wins. The position is where reading stopped, which may lie past the start of
  // the bad value.
  bool fail(std::string message) {
    if (_error.empty()) _error = std::move(message) + " (at byte " + std::to_string(_pos) + ")";
    return false;
  }

  bool spend(std::size_t cost) {
    // _spent never exceeds the limit, so this subtraction cannot wrap, while a sum of _spent and a
    // huge cost could.
    if (cost > _limits.maxDecodedBytes - _spent) {
      return fail("decoded value larger than " + std::to_string(_limits.maxDecodedBytes) + " bytes");
    }
    _spent += cost;
    return true;
  }

  bool readByte(std::uint8_t& out) {
    if (remaining() < 1) return fail("unexpected end of data");
    out = _bytes[_pos++];
    return true;
  }

  // Reads a number of up to 29 bits, high bits first: the first three bytes give 7 bits each,
  // their top bit meaning that more follows, and a fourth gives all 8. The bytes 0x81 0x00 give 1
  // * 128 + 0 = 128.
  bool readU29(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 3; ++i) {
      std::uint8_t b = 0;
      if (!readByte(b)) return false;
      out = (out << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    std::uint8_t last = 0;
    if (!readByte(last)) return false;
    out = (out << 8) | last;
    return true;
  }

  // Every declared length is checked against what is left before anything is allocated.
  bool needBytes(std::size_t count, const char* what) {
    if (count > remaining()) {
      return fail(std::string(what) + " of " + std::to_string(count) + " bytes but only " +
                  std::to_string(remaining()) + " left");
    }
    return true;
  }

  bool readDouble(double& out) {
    if (!needBytes(8, "double")) return false;
    std::uint64_t bits = 0;
    // Big-endian whatever the host: 3F F0 and six zero bytes make 1.0.
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | _bytes[_pos++];
    out = std::bit_cast<double>(bits);
    return true;
  }

  // The low bit of the header tells inline text from a reference, and the rest is a length or an
  // index: header 7 is 3 bytes of text, header 6 is entry 3 of the table.
  bool readString(std::string& out) {
    std::uint32_t header = 0;
    if (!readU29(header)) return false;
    const std::uint32_t n = header >> 1;
    if ((header & kInlineFlag) == 0) {
      if (n >= _strings.size()) {
        return fail("string reference " + std::to_string(n) + " beyond the " + std::to_string(_strings.size()) +
                    " strings read so far");
      }
      // A reference takes few bytes but copies the whole text, so it is charged like fresh text.
      if (!spend(_strings[n].size())) return false;
      out = _strings[n];
      return true;
    }
    if (!needBytes(n, "string") || !spend(n)) return false;
    out.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), n);
    _pos += n;
    // Empty strings take no table slot; storing one would shift the index of each later string.
    if (n > 0) _strings.push_back(out);
    return true;
  }

  bool readValue(std::size_t depth, AmfValue& out, std::size_t& height) {
    if (depth > _limits.maxDepth) {
      return fail("values nested deeper than " + std::to_string(_limits.maxDepth) + " levels");
    }
    std::uint8_t marker = 0;
    if (!readByte(marker) || !spend(kValueCost)) return false;
    // A plain value keeps height 1; containers raise it, and a reference takes over that of its
    // target.
    height = 1;
    switch (marker) {
      case kUndefined: out = AmfValue::undefined(); return true;
      case kNull: out = AmfValue::null(); return true;
      case kFalse: out = AmfValue::boolean(false); return true;
      case kTrue: out = AmfValue::boolean(true); return true;
      case kInteger: return readInteger(out);
      case kDouble: {
        double d = 0;
        if (!readDouble(d)) return false;
        out = AmfValue::number(d);
        return true;
      }
      case kString: {
        std::string s;
        if (!readString(s)) return false;
        out = AmfValue::string(std::move(s));
        return true;
      }
      case kArray: return readArray(depth, out, height);
      case kObject: return readObject(depth, out, height);
      case kByteArray: return readBytes(depth, out, height);
      case kXmlDocument:
      case kXml: return fail("XML values are not supported");
      case kDate: return fail("dates are not supported");
      case kVectorInt:
      case kVectorUint:
      case kVectorDouble:
      case kVectorObject: return fail("vectors are not supported");
      case kDictionary: return fail("dictionaries are not supported");
      default: break;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", marker);
    return fail(std::string("unknown type marker ") + hex);
  }

  bool readInteger(AmfValue& out) {
    std::uint32_t raw = 0;
    if (!readU29(raw)) return false;
    // Bit 28 is the sign of the 29-bit value.
    const auto unsignedValue = static_cast<std::int32_t>(raw);
    // 0x1FFFFFFF becomes 536870911 - 536870912 = -1, and 0x10000000 becomes -268435456, the
    // smallest value.
    out = AmfValue::integer((raw & 0x10000000) ? unsignedValue - (1 << 29) : unsignedValue);
    return true;
  }

  // A reference copies the value it points at; the copy counts against the size limit and
  // must fit the depth limit where it lands.
  bool readReference(std::uint32_t index, std::size_t depth, AmfValue& out, std::size_t& height) {
    if (index >= _objects.size()) {
      return fail("object reference " + std::to_string(index) + " beyond the " + std::to_string(_objects.size()) +
                  " objects read so far");
    }
    const ComplexEntry& entry = _objects[index];
    // Copying an unfinished value would recurse into itself; the value model has no cycles.
    if (!entry.complete) {
      return fail("object reference " + std::to_string(index) +
                  " points at a value that is still being read (a cycle)");
    }
    // The deepest level the copy would reach: at depth 63 a value of height 3 ends at level 65,
    // which the default limit of 64 refuses.
    if (depth + entry.height - 1 > _limits.maxDepth) {
      return fail("values nested deeper than " + std::to_string(_limits.maxDepth) + " levels");
    }
    // Charged before the copy is made and for the full tree, so nested references that double a
    // value each time soon hit the limit.
    if (!spend(entry.cost)) return false;
    height = entry.height;
    std::visit(
        [&out](const auto* payload) {
          using T = std::decay_t<decltype(*payload)>;
          if constexpr (std::is_same_v<T, AmfBytes>) {
            out = AmfValue::bytes(*payload);
          } else {
            out = AmfValue(*payload);
          }
        },
        entry.payload);
    return true;
  }

  std::size_t startEntry(ComplexEntry entry) {
    _objects.push_back(entry);
    return _objects.size() - 1;
  }

  // The cost is the growth of _spent since before the value began, so copies made by references
  // inside it are included.
  void finishEntry(std::size_t index, std::size_t spentBefore, std::size_t height) {
    ComplexEntry& entry = _objects[index];
    entry.complete = true;
    entry.cost = _spent - spentBefore;
    entry.height = height;
  }

  // Names and values up to the empty name.
  bool readNamedList(std::size_t depth, std::vector<AmfMember>& out, std::size_t& height) {
    for (;;) {
      std::string name;
      if (!readString(name)) return false;
      if (name.empty()) return true;
      if (!spend(kMemberCost)) return false;
      AmfMember member{std::move(name), AmfValue()};
      std::size_t childHeight = 0;
      if (!readValue(depth + 1, member.value, childHeight)) return false;
      height = std::max(height, childHeight + 1);
      out.push_back(std::move(member));
    }
  }

  bool readArray(std::size_t depth, AmfValue& out, std::size_t& height) {
    // readValue() has charged this value's own cell already; taking it off again makes the entry's
    // cost cover the cell too.
    const std::size_t spentBefore = _spent - kValueCost;
    std::uint32_t header = 0;
    if (!readU29(header)) return false;
    if ((header & kInlineFlag) == 0) return readReference(header >> 1, depth, out, height);
    const std::uint32_t denseCount = header >> 1;
    AmfValue value{AmfArray{}};
    AmfArray& array = *value.asArray();
    // Registered before the contents are read: AMF 3 numbers a container ahead of the values in
    // it, and references count on that order.
    const std::size_t index = startEntry({&array});
    if (!readNamedList(depth, array.associative, height)) return false;
    // Each value takes at least one byte, which bounds the count by what is left.
    if (!needBytes(denseCount, "array")) return false;
    for (std::uint32_t i = 0; i < denseCount; ++i) {
      std::size_t childHeight = 0;
      AmfValue element;
      if (!readValue(depth + 1, element, childHeight)) return false;
      height = std::max(height, childHeight + 1);
      array.dense.push_back(std::move(element));
    }
    finishEntry(index, spentBefore, height);
    out = std::move(value);
    return true;
  }

  // Finds or reads the class description of an object. `out` points into _traits and holds only
  // until the next traits are added.
  bool readTraits(std::uint32_t header, const Traits*& out) {
    if ((header & kInlineTraitsFlag) == 0) {
      const std::uint32_t n = header >> kTraitsIndexShift;
      if (n >= _traits.size()) {
        return fail("traits reference " + std::to_string(n) + " beyond the " + std::to_string(_traits.size()) +
                    " traits read so far");
      }
      out = &_traits[n];
      return true;
    }
    if (header & kExternalizableFlag) return fail("externalizable objects are not supported");
    Traits traits;
    traits.dynamic = (header & kDynamicFlag) != 0;
    const std::uint32_t sealedCount = header >> kSealedCountShift;
    if (!readString(traits.className)) return false;
    // Each name takes at least one byte, so a huge count fails here instead of running the loop.
    if (!needBytes(sealedCount, "member names")) return false;
    for (std::uint32_t i = 0; i < sealedCount; ++i) {
      std::string name;
      if (!readString(name)) return false;
      traits.sealedNames.push_back(std::move(name));
    }
    // In the table before the member values are read, so an object nested in them can already
    // refer to these traits.
    _traits.push_back(std::move(traits));
    out = &_traits.back();
    return true;
  }

  bool readObject(std::size_t depth, AmfValue& out, std::size_t& height) {
    const std::size_t spentBefore = _spent - kValueCost;
    std::uint32_t header = 0;
    if (!readU29(header)) return false;
    if ((header & kInlineFlag) == 0) return readReference(header >> 1, depth, out, height);
    const Traits* traits = nullptr;
    if (!readTraits(header, traits)) return false;
    // Copied now: the traits table may grow while the members are read.
    const Traits local = *traits;
    // Each sealed value takes at least one byte. With referenced traits nothing earlier ties their
    // number to the input left.
    if (!needBytes(local.sealedNames.size(), "sealed members")) return false;
    AmfValue value{AmfObject{}};
    AmfObject& object = *value.asObject();
    object.className = local.className;
    object.dynamic = local.dynamic;
    const std::size_t index = startEntry({&object});
    if (!spend(local.className.size())) return false;
    for (const std::string& name : local.sealedNames) {
      // Each object holds its own copy of the names, so they are charged per object even when the
      // traits are shared.
      if (!spend(kMemberCost + name.size())) return false;
      AmfMember member{name, AmfValue()};
      std::size_t childHeight = 0;
      if (!readValue(depth + 1, member.value, childHeight)) return false;
      height = std::max(height, childHeight + 1);
      object.sealedMembers.push_back(std::move(member));
    }
    if (local.dynamic && !readNamedList(depth, object.dynamicMembers, height)) return false;
    finishEntry(index, spentBefore, height);
    out = std::move(value);
    return true;
  }

  bool readBytes(std::size_t depth, AmfValue& out, std::size_t& height) {
    const std::size_t spentBefore = _spent - kValueCost;
    std::uint32_t header = 0;
    if (!readU29(header)) return false;
    if ((header & kInlineFlag) == 0) return readReference(header >> 1, depth, out, height);
    const std::uint32_t length = header >> 1;
    if (!needBytes(length, "byte array") || !spend(length)) return false;
    const auto* first = _bytes.data() + _pos;
    out = AmfValue::bytes(AmfBytes(first, first + length));
    _pos += length;
    // A byte array holds no nested values, so its entry is registered and completed at once. It is
    // taken from `out` after the assignment, when the bytes are in their final heap cell.
    const std::size_t index = startEntry({out.asBytes()});
    finishEntry(index, spentBefore, height);
    return true;
  }

  std::span<const std::uint8_t> _bytes;
  const Amf3Limits& _limits;
  std::size_t _pos = 0;
  std::size_t _spent = 0;
  // Non-empty strings in the order read, with member names and class names among them.
  std::vector<std::string> _strings;
  std::vector<Traits> _traits;
  std::vector<ComplexEntry> _objects;
  std::string _error;
};

}  // namespace

// Each call has its own reader, so references never reach back into an earlier value. On success
// `error` is left as it was.
std::optional<AmfValue> decodeAmf3(std::span<const std::uint8_t> bytes, std::string* error, const Amf3Limits& limits) {
  Amf3Reader reader(bytes, limits);
  AmfValue value;
  if (!reader.readTop(value)) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return value;
}

}  // namespace platform::codec
