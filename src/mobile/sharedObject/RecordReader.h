#pragma once
// Reads the members of a stored record's typed object. Stored bytes are outside input: the first
// member missing or of the wrong kind makes the reader fail, every later read then fails too,
// and the record is refused whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/AmfValue.h"

namespace mobile::sharedObject {

class RecordReader {
 public:
  explicit RecordReader(const platform::codec::AmfObject& object) : _object(object) {}

  bool ok() const { return _ok; }
  void fail() { _ok = false; }
  // The member; null when absent or once the reader has failed.
  const platform::codec::AmfValue* find(std::string_view name) const { return _ok ? _object.find(name) : nullptr; }

  std::string text(std::string_view name);
  // A text or null.
  std::optional<std::string> optionalText(std::string_view name);
  std::int32_t integer(std::string_view name);
  double number(std::string_view name);
  // A whole number from 0 to 2^32 - 1.
  std::uint32_t unsignedInteger(std::string_view name);
  bool flag(std::string_view name);
  const platform::codec::AmfBytes* bytes(std::string_view name);

 private:
  const platform::codec::AmfObject& _object;
  bool _ok = true;
};

}  // namespace mobile::sharedObject
