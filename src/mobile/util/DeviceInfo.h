#pragma once
// What the layout code asks about the device: the system family, phone or tablet, and a coarse
// model class. Classified once, on the first question, from the facts handed in at start-up.

#include <cstdint>

#include "platform/native/DeviceFacts.h"

namespace mobile::util {

class DeviceInfo {
 public:
  static constexpr std::int32_t IPHONE_NON_RETINA = 1;
  static constexpr std::int32_t IPHONE_RETINA = 2;
  static constexpr std::int32_t IPHONE_5 = 3;
  static constexpr std::int32_t IPAD_NON_RETINA = 4;
  static constexpr std::int32_t IPAD_RETINA = 5;
  static constexpr std::int32_t ANDROID_PHONE = 6;
  static constexpr std::int32_t ANDROID_TABLET = 7;

  static constexpr std::int32_t IPHONE_NON_RETINA_HEIGHT = 480;
  static constexpr std::int32_t IPHONE_RETINA_HEIGHT = 960;
  static constexpr std::int32_t IPAD_NON_RETINA_HEIGHT = 1024;
  static constexpr std::int32_t IPHONE_5_HEIGHT = 1136;
  // Kept for the other games of the library; nothing above 1136 pixels tells iPads apart.
  static constexpr std::int32_t IPAD_RETINA_HEIGHT = 2048;
  static constexpr std::int32_t MIN_DIAGONAL_INCHES_FOR_ANDROID_TABLET = 6;

  // Android reports some screens below the density of a baseline screen; they are measured
  // as baseline ones.
  static constexpr double MIN_ANDROID_DPI = 160;

  // Hands in the device's facts, once at start-up, and forgets any earlier classification.
  static void init(const platform::native::DeviceFacts& facts);
  // The facts handed in (empty ones before init).
  static const platform::native::DeviceFacts& facts();

  // One of the seven device classes.
  static std::int32_t deviceType();
  static bool isIOS();
  // Every system that is not iOS counts as Android: desktops and emulators included.
  static bool isAndroid();
  // An Android device of six inches or more. Always false on iOS, iPads included.
  static bool isTablet();
  static bool isIpad();
  static bool isIphone();
  static bool isRetina();
  // The iPad rule for any facts, without classifying the device handed in at start-up.
  static bool isIpad(const platform::native::DeviceFacts& facts);

 private:
  static void classifyOnce();
  static void classifyAndroid();
  static void classifyIOS();
};

}  // namespace mobile::util
