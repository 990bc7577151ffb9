// A language file as the locale manager reads it from the application directory: the bytes made
// valid UTF-8, then split into keys and texts. Whatever the file holds, every key and text must
// keep the shape the game relies on, and filling each marker with itself must give the text back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mobile/locale/ResourceBundleParser.h"
#include "mobile/locale/TextParameters.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

namespace {

using namespace mobile::locale;

constexpr std::string_view kWhiteSpace = " \t\r\n\f";
// Parameter lists longer than this would only slow the fuzzer down.
constexpr int kMaxCheckedIndex = 1000;

bool isTrimmed(std::string_view text) {
  return text.empty() || (kWhiteSpace.find(text.front()) == std::string_view::npos &&
                          kWhiteSpace.find(text.back()) == std::string_view::npos);
}

void checkMarkers(const std::string& text) {
  const auto indices = placeholdersOf(text);
  if (indices.empty()) {
    if (substituteParameters(text, parameters("x")) != text) std::abort();
    return;
  }
  const int highest = *std::max_element(indices.begin(), indices.end());
  if (highest > kMaxCheckedIndex) return;
  TextParameters itself, nothing;
  std::size_t markerBytes = 0;
  for (int i = 0; i <= highest; ++i) {
    itself.push_back("{" + std::to_string(i) + "}");
    nothing.emplace_back();
  }
  for (int index : indices) markerBytes += std::to_string(index).size() + 2;
  if (substituteParameters(text, itself) != text) std::abort();
  // One pass: every marker goes, nothing else does.
  if (substituteParameters(text, nothing).size() != text.size() - markerBytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool useLinebreak = data[0] & 1;
  bool replaced = false;
  const std::string text = platform::text::toValidUtf8({reinterpret_cast<const char*>(data + 1), size - 1}, replaced);
  bool replacedAgain = false;
  if (platform::text::toValidUtf8(text, replacedAgain) != text || replacedAgain) std::abort();

  const ResourceBundle bundle = parseResourceBundle(text, useLinebreak);
  if (bundle.size() > static_cast<std::size_t>(std::count(text.begin(), text.end(), '='))) std::abort();
  for (const auto& [key, value] : bundle) {
    if (key.find_first_of("\n=") != std::string::npos || !isTrimmed(key)) std::abort();
    if (value.find('=') != std::string::npos || !isTrimmed(value)) std::abort();
    if (!useLinebreak && value.find('\n') != std::string::npos) std::abort();
    checkMarkers(value);
  }
  return 0;
}
