/*
 * Checks the device facts gathered on a desktop, the emulated devices laid over them, and the
 * language tags derived from locale variables. Emulation starts from detected desktop facts and
 * rewrites the screen, density, system and processor fields, while languages and the debug flag
 * stay as detected. A local classifier then reads the result back, so a changed number that would
 * turn a phone into a tablet fails here.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "platform/native/DeviceFacts.h"
#include "platform/testing/LogCapture.h"

using namespace platform::native;

namespace {

// How the layout code reads the facts: iOS by the maker text, an iPad by a long side above
// 1136 pixels, an Android tablet by a diagonal of 6 inches or more at no less than 160 DPI.
std::string classify(const DeviceFacts& facts) {
  if (facts.manufacturer.find("iOS") != std::string::npos) {
    // The limit is exclusive: the 640 by 1136 iPhone has a long side of exactly 1136 and stays an
    // iPhone, while 2160 makes an iPad. Taking the larger side makes the orientation irrelevant.
    return std::max(facts.screenWidth, facts.screenHeight) > 1136 ? "ipad" : "iphone";
  }
  // The diagonal in pixels over the density: 1080 by 1920 at 420 is about 2203 / 420 = 5.2 inches,
  // a phone; 1600 by 2560 at 320 is about 3019 / 320 = 9.4, a tablet. The floor of 160 also keeps
  // a density of zero from dividing.
  const double inches = std::hypot(facts.screenWidth, facts.screenHeight) / std::max(facts.dpi, 160.0);
  return inches >= 6 ? "android-tablet" : "android-phone";
}

struct EmulationCase {
  const char* name;
  int width;
  int height;
  double dpi;
  const char* osText;
  // Looked for as a part of the maker text, not as the whole of it.
  const char* systemInMakerText;
};

const EmulationCase kEmulationCases[] = {
    {"android-phone", 1080, 1920, 420, "Android 13", "Android"},
    {"android-tablet", 1600, 2560, 320, "Android 13", "Android"},
    {"iphone", 640, 1136, 326, "iPhone OS 17.1", "iOS"},
    {"ipad", 1620, 2160, 264, "iPhone OS 17.1", "iOS"},
};

}  // namespace

TEST(DeviceFacts, EmulatedDevicesAreClassifiedAsTheDevicesTheyStandFor) {
  DeviceFacts desktop = DeviceFacts::detectDesktop(540, 960);
  // Set by hand so that the comparison below does not depend on the locale of the machine running
  // the test.
  desktop.preferredLanguages = {"ar-SA", "en"};
  for (const auto& c : kEmulationCases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so nothing set for one device carries over to the next.
    DeviceFacts facts = desktop;
    ASSERT_TRUE(DeviceFacts::emulate(c.name, facts));
    EXPECT_EQ(classify(facts), c.name);
    EXPECT_EQ(facts.deviceClass, c.name);
    EXPECT_EQ(facts.screenWidth, c.width);
    EXPECT_EQ(facts.screenHeight, c.height);
    EXPECT_EQ(facts.fullScreenWidth, c.width);
    EXPECT_EQ(facts.fullScreenHeight, c.height);
    EXPECT_EQ(facts.dpi, c.dpi);
    EXPECT_EQ(facts.osText, c.osText);
    EXPECT_NE(facts.manufacturer.find(c.systemInMakerText), std::string::npos) << facts.manufacturer;
    EXPECT_EQ(facts.cpuArchitecture, "ARM");
    EXPECT_EQ(facts.preferredLanguages, desktop.preferredLanguages);
    EXPECT_EQ(facts.isDebugBuild, desktop.isDebugBuild);
  }
  // Fails when a device is added to the emulator without a row in the table above.
  EXPECT_EQ(DeviceFacts::emulatedNames().size(), std::size(kEmulationCases));
}

TEST(DeviceFacts, AnUnknownDeviceKeepsTheDesktopsFacts) {
  platform::testing::LogCapture log{platform::log::level()};
  const DeviceFacts desktop = DeviceFacts::detectDesktop(540, 960);
  DeviceFacts facts = desktop;
  EXPECT_FALSE(DeviceFacts::emulate("windows-phone", facts));
  EXPECT_EQ(facts.deviceClass, "desktop");
  EXPECT_EQ(facts.screenWidth, 540);
  EXPECT_EQ(facts.manufacturer, desktop.manufacturer);
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"[DeviceFacts] unknown device 'windows-phone'; keeping the desktop's facts"});
}

TEST(DeviceFacts, TheDesktopWithoutVideoUsesTheWindowAndTheDefaultDensity) {
  const DeviceFacts facts = DeviceFacts::detectDesktop(540, 960);
  EXPECT_EQ(facts.screenWidth, 540);
  EXPECT_EQ(facts.screenHeight, 960);
  EXPECT_EQ(facts.fullScreenWidth, 540);
  EXPECT_EQ(facts.dpi, DeviceFacts::kDefaultDpi);
  EXPECT_TRUE(std::regex_match(facts.osText, std::regex("Linux [0-9]+\\.[0-9]+"))) << facts.osText;
  EXPECT_EQ(facts.manufacturer.find("iOS"), std::string::npos);
  EXPECT_EQ(classify(facts), "android-tablet");  // 1101 pixels at 160 DPI: 6.9 inches
#if defined(__x86_64__)
  EXPECT_EQ(facts.cpuArchitecture, "x86_64");
#endif
}

TEST(DeviceFacts, WithVideoTheFullScreenIsStillTheWindow) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const DeviceFacts facts = DeviceFacts::detectDesktop(540, 960);
  // The facts are held by value, so the video subsystem can be closed before they are examined.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(facts.fullScreenWidth, 540) << "the stage spans the window, not the display";
  EXPECT_EQ(facts.fullScreenHeight, 960);
}

TEST(DeviceFacts, LanguagesComeFromTheLocaleSettings) {
  ::unsetenv("LANGUAGE");
  ::setenv("LANG", "pt_BR.UTF-8", 1);
  // The encoding after the dot is dropped and the underscore becomes a hyphen. LANGUAGE is cleared
  // first because its entries would come before the one from LANG.
  EXPECT_EQ(DeviceFacts::detectDesktop(1, 1).preferredLanguages, std::vector<std::string>{"pt-BR"});
  ::setenv("LANG", "C", 1);
  EXPECT_TRUE(DeviceFacts::detectDesktop(1, 1).preferredLanguages.empty());
  ::unsetenv("LANG");
}

TEST(DeviceFacts, LocaleVariablesBecomeLanguageTags) {
  struct Case {
    const char* language;
    const char* lang;
    std::vector<std::string> expected;
  };
  // LANGUAGE is a colon-separated list that comes first, and LANG adds its own tag at the end
  // unless it is there already: pt_BR:en_US with pt_BR gives two tags, not three. Encoding and
  // modifier are cut off, and C, POSIX and empty entries give no tag, so zh_CN:C: with ar_SA
  // leaves zh-CN and ar-SA.
  const Case cases[] = {
      {"pt_BR:en_US", "pt_BR.UTF-8", {"pt-BR", "en-US"}},
      {nullptr, "de_DE.UTF-8@euro", {"de-DE"}},
      {"zh_CN:C:", "ar_SA.UTF-8", {"zh-CN", "ar-SA"}},
      {"", "ja", {"ja"}},
      {nullptr, "C", {}},
      {nullptr, "POSIX", {}},
      {nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language ? c.language : "(unset)") + " / " + (c.lang ? c.lang : "(unset)"));
    EXPECT_EQ(languagesFromEnvironment(c.language, c.lang), c.expected);
  }
}
