#pragma once
// What the game knows of the device: languages, maker and system texts, screen size and
// density, processor, build. Read from the desktop, or emulated for a phone or tablet so the
// layout code classifies the device as it would on the real one.

#include <string>
#include <string_view>
#include <vector>

namespace platform::native {

struct DeviceFacts {
  static constexpr double kDefaultDpi = 160;

  std::vector<std::string> preferredLanguages;  // "pt-BR", "en" ...; may be empty
  std::string manufacturer;                     // contains "iOS" exactly on Apple's systems
  std::string osText;                           // "Linux 6.1", "Android 13", "iPhone OS 17.1"
  int screenWidth = 0;                          // pixels
  int screenHeight = 0;
  double dpi = kDefaultDpi;
  int fullScreenWidth = 0;
  int fullScreenHeight = 0;
  std::string cpuArchitecture;  // "x86_64", "x86", "ARM" ...
  bool isDebugBuild = false;
  std::string deviceClass;  // "desktop" or the emulated device's name

  // The desktop's facts. The screen is the game's window; the full screen is the display
  // (the window again when SDL's video is not running).
  static DeviceFacts detectDesktop(int windowWidth, int windowHeight);

  // Replaces `facts` (the desktop's, on entry) by those of the named device: "android-phone",
  // "android-tablet", "iphone" or "ipad". Languages and build stay the desktop's.
  // An unknown name leaves `facts` as they are: false and a log line.
  static bool emulate(std::string_view name, DeviceFacts& facts);
  static std::vector<std::string> emulatedNames();
};

// "pt_BR.UTF-8" -> "pt-BR"; empty for "C", "POSIX" or "".
std::string languageTagFromLocale(std::string_view locale);

// The languages of the LANGUAGE list ("pt_BR:en") followed by LANG's, without repeats.
std::vector<std::string> languagesFromEnvironment(const char* languageList, const char* lang);

}  // namespace platform::native
