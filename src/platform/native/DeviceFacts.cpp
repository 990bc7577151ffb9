#include "platform/native/DeviceFacts.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform::native {
namespace {

struct EmulatedDevice {
  std::string_view name;
  int width;
  int height;
  double dpi;
  std::string_view osText;
  std::string_view manufacturer;
};

// The maker text is the mobile runtime's: "Android Linux" on Android (the share features look for
// "Android" in it). The layout code tells iOS from the maker text ("iOS" in it) and an iPad from an iPhone by
// the screen's long side alone (above 1136 pixels is an iPad), so the emulated iPhone has
// the classic 640 x 1136 retina screen: a modern 2532-pixel one would pass for an iPad.
constexpr EmulatedDevice kEmulatedDevices[] = {
    {"android-phone", 1080, 1920, 420, "Android 13", "Android Linux"},
    {"android-tablet", 1600, 2560, 320, "Android 13", "Android Linux"},
    {"iphone", 640, 1136, 326, "iPhone OS 17.1", "Apple iOS"},
    {"ipad", 1620, 2160, 264, "iPhone OS 17.1", "Apple iOS"},
};

std::string processorArchitecture() {
#if defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__i386__) || defined(_M_IX86)
  return "x86";
#elif defined(__aarch64__) || defined(__arm__)
  return "ARM";
#else
  return "unknown";
#endif
}

bool builtForDebugging() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

// "Linux 6.1" from the kernel's name and the first two numbers of its release.
std::string systemText() {
  utsname names{};
  if (uname(&names) != 0) return SDL_GetPlatform();
  const std::string release = names.release;
  std::size_t end = 0;
  int dots = 0;
  while (end < release.size() &&
         (std::isdigit(static_cast<unsigned char>(release[end])) || (release[end] == '.' && ++dots < 2))) {
    ++end;
  }
  return std::string(names.sysname) + " " + release.substr(0, end);
}

void addUnique(std::vector<std::string>& list, std::string tag) {
  if (!tag.empty() && std::find(list.begin(), list.end(), tag) == list.end()) {
    list.push_back(std::move(tag));
  }
}

std::vector<std::string> systemLanguages() {
  std::vector<std::string> languages;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language; ++l) {
      std::string locale = l->language;
      if (l->country) locale += std::string("_") + l->country;
      addUnique(languages, languageTagFromLocale(locale));
    }
    SDL_free(locales);
  }
  if (!languages.empty()) return languages;
  return languagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LANG"));
}

double displayDpi() {
  float diagonal = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) {
    return diagonal;
  }
  return DeviceFacts::kDefaultDpi;
}

}  // namespace

std::string languageTagFromLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string tag(locale);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

std::vector<std::string> languagesFromEnvironment(const char* languageList, const char* lang) {
  std::vector<std::string> languages;
  std::string_view list = languageList ? languageList : "";
  while (!list.empty()) {
    const auto colon = list.find(':');
    addUnique(languages, languageTagFromLocale(list.substr(0, colon)));
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  if (lang) addUnique(languages, languageTagFromLocale(lang));
  return languages;
}

DeviceFacts DeviceFacts::detectDesktop(int windowWidth, int windowHeight) {
  DeviceFacts facts;
  facts.preferredLanguages = systemLanguages();
  facts.manufacturer = SDL_GetPlatform();
  facts.osText = systemText();
  facts.screenWidth = windowWidth;
  facts.screenHeight = windowHeight;
  facts.dpi = displayDpi();
  // The game's screen on the desktop is its window, whatever the display around it: pixel sizes
  // (banners among them) are scaled against the surface the stage spans.
  facts.fullScreenWidth = windowWidth;
  facts.fullScreenHeight = windowHeight;
  facts.cpuArchitecture = processorArchitecture();
  facts.isDebugBuild = builtForDebugging();
  facts.deviceClass = "desktop";
  return facts;
}

bool DeviceFacts::emulate(std::string_view name, DeviceFacts& facts) {
  for (const auto& device : kEmulatedDevices) {
    if (device.name != name) continue;
    facts.manufacturer = device.manufacturer;
    facts.osText = device.osText;
    facts.screenWidth = facts.fullScreenWidth = device.width;
    facts.screenHeight = facts.fullScreenHeight = device.height;
    facts.dpi = device.dpi;
    facts.cpuArchitecture = "ARM";
    facts.deviceClass = device.name;
    return true;
  }
  log::warn("DeviceFacts", "unknown device '" + std::string(name) + "'; keeping the desktop's facts");
  return false;
}

std::vector<std::string> DeviceFacts::emulatedNames() {
  std::vector<std::string> names;
  for (const auto& device : kEmulatedDevices) names.emplace_back(device.name);
  return names;
}

}  // namespace platform::native
