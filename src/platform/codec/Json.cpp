/*
 * Reads JSON in two steps: a scan of the raw text bounds the nesting, then the library parses it,
 * and its exceptions become nullopt plus a message. The typed readers share one path: find the
 * member, test its JSON type, and only then convert, so get is not called on a mismatched type.
 */
#include "platform/codec/Json.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform::codec {
namespace {

using nlohmann::json;

// Deepest nesting of arrays and objects, counted on the raw text so that an attack of
// nested brackets is refused before any tree is built. Brackets inside strings don't count.
std::size_t nestingDepth(std::string_view text, std::size_t stopAbove) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      // An escaped character can't end the string: in ["\"["] the inner quote is skipped, the
      // second bracket stays uncounted, and the depth is 1.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // One level too many settles the answer, so the rest of the text is not scanned: with a
      // limit of 64 the 65th open bracket returns 65.
      if (deepest > stopAbove) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth is unsigned, so a stray closing bracket at depth 0 must not lower it; it would
      // wrap to a huge number. The parser rejects such text later.
      --depth;
    }
  }
  return deepest;
}

// The member, or nullptr when `obj` is no object or lacks the key.
const json* member(const json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  // Points into `obj`, so it holds only while `obj` is alive and unchanged; the readers copy the
  // value out before they return.
  return it == obj.end() ? nullptr : &*it;
}

void warnWrongType(std::string_view key, const json& value, std::string_view wanted) {
  log::warn("Json", "\"" + std::string(key) + "\" is " + value.type_name() + ", expected " + std::string(wanted) +
                        "; using the default");
}

}  // namespace

std::optional<json> parseJson(std::string_view text, std::string* error, std::size_t maxDepth) {
  if (nestingDepth(text, maxDepth) > maxDepth) {
    if (error) *error = "JSON nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return json::parse(text);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string getString(const json& obj, std::string_view key, std::string fallback) {
  const json* value = member(obj, key);
  if (!value) return fallback;
  if (!value->is_string()) {
    warnWrongType(key, *value, "a string");
    return fallback;
  }
  return value->get<std::string>();
}

std::int64_t getInt(const json& obj, std::string_view key, std::int64_t fallback) {
  const json* value = member(obj, key);
  if (!value) return fallback;
  // The library counts unsigned numbers as integers too, and parses 5 as unsigned but -5 as
  // signed. Unsigned ones are left to the range check below.
  if (value->is_number_integer() && !value->is_number_unsigned()) {
    return value->get<std::int64_t>();
  }
  if (value->is_number_unsigned()) {
    const auto u = value->get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
  } else if (value->is_number_float()) {
    // Whole values such as 3.0 give 3, while 3.5 falls back. The range is tested before the cast
    // because converting an out-of-range double is undefined.
    const double d = value->get<double>();
    // 2^63 itself is not representable, hence the strict upper bound.
    if (std::isfinite(d) && std::trunc(d) == d && d >= -0x1p63 && d < 0x1p63) {
      return static_cast<std::int64_t>(d);
    }
  }
  warnWrongType(key, *value, "an integer");
  return fallback;
}

double getDouble(const json& obj, std::string_view key, double fallback) {
  const json* value = member(obj, key);
  if (!value) return fallback;
  if (!value->is_number()) {
    warnWrongType(key, *value, "a number");
    return fallback;
  }
  // Integers pass the check as well, so 3 is read as 3.0.
  return value->get<double>();
}

bool getBool(const json& obj, std::string_view key, bool fallback) {
  const json* value = member(obj, key);
  if (!value) return fallback;
  if (!value->is_boolean()) {
    warnWrongType(key, *value, "a boolean");
    return fallback;
  }
  return value->get<bool>();
}

}  // namespace platform::codec
