// GTK's settings.ini, as the player's desktop left it: whatever the text, reading it gives the
// same answer every time, and a text with no [Settings] section says nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/native/desktop/DesktopLook.h"

namespace {

bool hasSettingsSection(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("[settings]") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto first = platform::native::gtkSettingsLook(text);
  if (first != platform::native::gtkSettingsLook(text)) std::abort();
  if (first && !hasSettingsSection(text)) std::abort();
  (void)platform::native::gtkThemeLook(text);
  return 0;
}
