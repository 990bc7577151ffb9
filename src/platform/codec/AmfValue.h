#pragma once
// The values an AMF 3 stream carries, as plain data with value semantics: copying a value
// copies the whole tree. Dates, XML, vectors and dictionaries are not modelled; the game
// never stores them.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::codec {

struct AmfArray;
struct AmfObject;
using AmfBytes = std::vector<std::uint8_t>;

// A heap cell that copies deeply, so that recursive values keep value semantics.
template <typename T>
class AmfBox {
 public:
  explicit AmfBox(T value) : _cell(std::make_unique<T>(std::move(value))) {}
  AmfBox(const AmfBox& other) : _cell(std::make_unique<T>(*other._cell)) {}
  AmfBox(AmfBox&&) noexcept = default;
  AmfBox& operator=(const AmfBox& other) {
    if (this != &other) _cell = std::make_unique<T>(*other._cell);
    return *this;
  }
  AmfBox& operator=(AmfBox&&) noexcept = default;
  ~AmfBox() = default;

  T& get() { return *_cell; }
  const T& get() const { return *_cell; }

 private:
  std::unique_ptr<T> _cell;
};

class AmfValue {
 public:
  enum class Kind { Undefined, Null, Bool, Integer, Double, String, Array, Object, ByteArray };

  AmfValue();  // undefined
  AmfValue(AmfArray array);
  AmfValue(AmfObject object);
  AmfValue(const AmfValue&);
  AmfValue(AmfValue&&) noexcept;
  AmfValue& operator=(const AmfValue&);
  AmfValue& operator=(AmfValue&&) noexcept;
  ~AmfValue();

  static AmfValue undefined();
  static AmfValue null();
  static AmfValue boolean(bool value);
  // Any 32-bit integer; values outside AMF 3's 29-bit range are written as doubles.
  static AmfValue integer(std::int32_t value);
  static AmfValue number(double value);
  static AmfValue string(std::string value);
  static AmfValue bytes(AmfBytes value);

  Kind kind() const;
  bool is(Kind k) const { return kind() == k; }

  // The payload when the value is of that kind, else nullptr / nullopt.
  std::optional<bool> asBool() const;
  std::optional<std::int32_t> asInteger() const;
  std::optional<double> asDouble() const;
  const std::string* asString() const;
  const AmfArray* asArray() const;
  AmfArray* asArray();
  const AmfObject* asObject() const;
  AmfObject* asObject();
  const AmfBytes* asBytes() const;

  // A number of either kind. Large integers arrive as doubles, so readers of int fields
  // should use these rather than asInteger.
  std::optional<double> asNumber() const;
  // Integer, or a double with an integral value inside the int32 range.
  std::optional<std::int32_t> asInt32() const;

  friend bool operator==(const AmfValue& a, const AmfValue& b);

 private:
  struct UndefinedTag {
    bool operator==(const UndefinedTag&) const = default;
  };
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  // Alternatives in the order of Kind.
  using Storage = std::variant<UndefinedTag, NullTag, bool, std::int32_t, double, std::string, AmfBox<AmfArray>,
                               AmfBox<AmfObject>, AmfBox<AmfBytes>>;
  explicit AmfValue(Storage storage);

  Storage _storage;
};

// One named value: a member of an object, or a key of an array's associative part.
struct AmfMember {
  std::string name;
  AmfValue value;

  bool operator==(const AmfMember&) const = default;
};

struct AmfArray {
  std::vector<AmfValue> dense;
  // Named entries in stream order; names are never empty (the empty name ends the list).
  std::vector<AmfMember> associative;

  static AmfArray of(std::vector<AmfValue> dense) { return AmfArray{std::move(dense), {}}; }

  bool operator==(const AmfArray&) const = default;
};

struct AmfObject {
  // Empty for an anonymous object.
  std::string className;
  // In the order of the class's declaration; the order is part of the encoding.
  std::vector<AmfMember> sealedMembers;
  // Names are never empty (the empty name ends the list).
  std::vector<AmfMember> dynamicMembers;
  // Whether the traits allow dynamic members at all.
  bool dynamic = false;

  // A typed object of a class with exactly these members, in this order.
  static AmfObject sealed(std::string className, std::vector<AmfMember> members);
  // The `{}` object of ActionScript: no class, every member dynamic.
  static AmfObject anonymous(std::vector<AmfMember> members);

  // The value of the member with that name: sealed members first, then dynamic ones.
  const AmfValue* find(std::string_view name) const;
  AmfValue* find(std::string_view name);

  bool operator==(const AmfObject&) const = default;
};

}  // namespace platform::codec
