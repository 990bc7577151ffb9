/*
 * Checks that each requested member is present and of the right kind. A mismatch marks the reader
 * failed and returns a neutral value. An empty text, zero or false may thus be real or a failure,
 * so callers must check ok() after their last read.
 */
#include "mobile/sharedObject/RecordReader.h"

#include <cmath>

namespace mobile::sharedObject {

using platform::codec::AmfValue;

std::string RecordReader::text(std::string_view name) {
  const AmfValue* value = find(name);
  if (value && value->asString()) return *value->asString();
  fail();
  return {};
}

// A stored null is valid here; an absent member is not.
std::optional<std::string> RecordReader::optionalText(std::string_view name) {
  const AmfValue* value = find(name);
  if (value && value->asString()) return *value->asString();
  if (!value || !value->is(AmfValue::Kind::Null)) fail();
  return std::nullopt;
}

std::int32_t RecordReader::integer(std::string_view name) {
  const AmfValue* value = find(name);
  if (value && value->asInt32()) return *value->asInt32();
  fail();
  return 0;
}

double RecordReader::number(std::string_view name) {
  const AmfValue* value = find(name);
  if (value && value->asNumber()) return *value->asNumber();
  fail();
  return 0;
}

// Read as a double because the range exceeds int32: 4294967295 passes, while -1, 1.5, 4294967296
// and NaN fail. After a failed number() its 0 passes this test, but the reader stays failed.
std::uint32_t RecordReader::unsignedInteger(std::string_view name) {
  const double n = number(name);
  if (n >= 0 && n <= 4294967295.0 && n == std::trunc(n)) return static_cast<std::uint32_t>(n);
  fail();
  return 0;
}

bool RecordReader::flag(std::string_view name) {
  const AmfValue* value = find(name);
  if (value && value->asBool()) return *value->asBool();
  fail();
  return false;
}

const platform::codec::AmfBytes* RecordReader::bytes(std::string_view name) {
  const AmfValue* value = find(name);
  if (value && value->asBytes()) return value->asBytes();
  fail();
  return nullptr;
}

}  // namespace mobile::sharedObject
