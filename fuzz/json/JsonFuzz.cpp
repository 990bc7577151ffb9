// Documents from the maker's server as the game reads them: parsed with a nesting limit, then
// read member by member through the typed getters. A document that parses must survive being
// written and read again, stay within the limit it was read with, and every getter must give
// either the member's own value or the caller's fallback.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/codec/Json.h"
#include "platform/core/Log.h"

namespace {

using nlohmann::json;
namespace codec = platform::codec;

std::size_t depthOf(const json& value) {
  if (!value.is_structured()) return 0;
  std::size_t deepest = 0;
  for (const auto& child : value) deepest = std::max(deepest, depthOf(child));
  return deepest + 1;
}

void checkGetters(const json& object, const std::string& key) {
  const json& value = object[key];
  const std::string text = codec::getString(object, key, "\x01 fallback");
  if (value.is_string() ? text != value.get<std::string>() : text != "\x01 fallback") std::abort();

  if (codec::getBool(object, key, false) != (value.is_boolean() && value.get<bool>())) std::abort();
  if (codec::getBool(object, key, true) != (!value.is_boolean() || value.get<bool>())) std::abort();

  const double number = codec::getDouble(object, key, -0.25);
  if (value.is_number() ? number != value.get<double>() : number != -0.25) std::abort();

  const std::int64_t zero = codec::getInt(object, key, 0);
  const std::int64_t one = codec::getInt(object, key, 1);
  if (zero != one) {
    // Fell back: then it was no number or not an integer that fits.
    if (zero != 0 || one != 1) std::abort();
    if (value.is_number_integer() && !value.is_number_unsigned()) std::abort();
  } else if (!value.is_number() || static_cast<double>(zero) != value.get<double>()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the nesting limit, so documents meet it from both sides.
  const std::size_t maxDepth = data[0] % (codec::kDefaultJsonDepth + 1);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  const auto document = codec::parseJson(text, &error, maxDepth);
  if (!document) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (depthOf(*document) > maxDepth) std::abort();

  const std::string written = document->dump();
  const auto again = codec::parseJson(written, &error, maxDepth);
  if (!again || *again != *document) std::abort();

  if (document->is_object()) {
    for (auto member = document->begin(); member != document->end(); ++member) checkGetters(*document, member.key());
  } else if (codec::getString(*document, "key", "fallback") != "fallback") {
    std::abort();
  }
  return 0;
}
