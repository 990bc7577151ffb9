/*
 * Derives a device class from the stored manufacturer text, screen size and density. Questions
 * about the stored device go through classifyOnce(), which fills one shared Classification that
 * later answers read. iOS devices are told apart by their longer side in pixels, all others by
 * their diagonal in inches.
 */
#include "mobile/util/DeviceInfo.h"

#include <algorithm>
#include <cmath>

namespace mobile::util {
namespace {

struct Classification {
  // -1 marks a device not classified yet; the real classes run from 1 to 7.
  std::int32_t deviceType = -1;
  bool isIOS = false;
  bool isAndroid = false;
  bool isTablet = false;
  bool isIpad = false;
  bool isIphone = false;
  bool isRetina = false;
};

platform::native::DeviceFacts& storedFacts() {
  static platform::native::DeviceFacts facts;
  return facts;
}

Classification& state() {
  static Classification classification;
  return classification;
}

// A density that is missing, nonsensical or below the baseline counts as the baseline.
double measuringDpi(double reported) {
  // NaN fails the comparison too and so becomes the baseline: 120 gives 160, while 320 stays 320.
  return reported >= DeviceInfo::MIN_ANDROID_DPI ? reported : DeviceInfo::MIN_ANDROID_DPI;
}

bool namesIOS(const platform::native::DeviceFacts& facts) {
  // The match is case-sensitive and may sit anywhere in the text; an empty manufacturer therefore
  // counts as Android.
  return facts.manufacturer.find("iOS") != std::string::npos;
}

std::int32_t iosTypeOf(const platform::native::DeviceFacts& facts) {
  // Taking the longer side makes the result independent of orientation: 640x960 and 960x640 are
  // both IPHONE_RETINA.
  const int longSide = std::max(facts.screenWidth, facts.screenHeight);
  // The 1136-pixel iPhone 5 is taller than the 1024-pixel first iPads, so the order of the
  // thresholds is not the order of the types.
  if (longSide <= DeviceInfo::IPHONE_NON_RETINA_HEIGHT) return DeviceInfo::IPHONE_NON_RETINA;
  if (longSide <= DeviceInfo::IPHONE_RETINA_HEIGHT) return DeviceInfo::IPHONE_RETINA;
  if (longSide <= DeviceInfo::IPAD_NON_RETINA_HEIGHT) return DeviceInfo::IPAD_NON_RETINA;
  if (longSide <= DeviceInfo::IPHONE_5_HEIGHT) return DeviceInfo::IPHONE_5;
  return DeviceInfo::IPAD_RETINA;
}

}  // namespace

void DeviceInfo::init(const platform::native::DeviceFacts& facts) {
  storedFacts() = facts;
  // Without this, the old deviceType would keep classifyOnce() from looking at the new facts.
  state() = Classification{};
}

const platform::native::DeviceFacts& DeviceInfo::facts() { return storedFacts(); }

void DeviceInfo::classifyOnce() {
  // Both branches below must set deviceType, or the classification would run again on every
  // question.
  if (state().deviceType != -1) return;
  state().isIOS = namesIOS(storedFacts());
  state().isAndroid = !state().isIOS;
  if (state().isIOS) {
    classifyIOS();
  } else {
    classifyAndroid();
  }
}

void DeviceInfo::classifyAndroid() {
  const auto& facts = storedFacts();
  auto& s = state();
  s.isIpad = s.isIphone = s.isRetina = false;
  const double diagonalPixels = std::hypot(double(facts.screenWidth), double(facts.screenHeight));
  // For example, 1280x800 at 160 DPI has a diagonal of about 1509 pixels, or 9.4 inches: a tablet.
  // 1920x1080 at 480 DPI comes to about 4.6 inches: a phone.
  const double inches = diagonalPixels / measuringDpi(facts.dpi);
  s.isTablet = inches >= MIN_DIAGONAL_INCHES_FOR_ANDROID_TABLET;
  s.deviceType = s.isTablet ? ANDROID_TABLET : ANDROID_PHONE;
}

bool DeviceInfo::isIpad(const platform::native::DeviceFacts& facts) {
  if (!namesIOS(facts)) return false;
  const std::int32_t type = iosTypeOf(facts);
  return type == IPAD_NON_RETINA || type == IPAD_RETINA;
}

void DeviceInfo::classifyIOS() {
  auto& s = state();
  s.isTablet = false;
  s.deviceType = iosTypeOf(storedFacts());
  // The flags are read off deviceType, so it has to be set first. A longer side of 1136 gives
  // IPHONE_5, hence isIphone and isRetina true and isIpad false.
  s.isIpad = s.deviceType == IPAD_NON_RETINA || s.deviceType == IPAD_RETINA;
  s.isIphone = !s.isIpad;
  s.isRetina = s.deviceType != IPHONE_NON_RETINA && s.deviceType != IPAD_NON_RETINA;
}

std::int32_t DeviceInfo::deviceType() {
  classifyOnce();
  return state().deviceType;
}

bool DeviceInfo::isIOS() {
  classifyOnce();
  return state().isIOS;
}

bool DeviceInfo::isAndroid() {
  classifyOnce();
  return state().isAndroid;
}

bool DeviceInfo::isTablet() {
  classifyOnce();
  return state().isTablet;
}

bool DeviceInfo::isIpad() {
  classifyOnce();
  return state().isIpad;
}

bool DeviceInfo::isIphone() {
  classifyOnce();
  return state().isIphone;
}

bool DeviceInfo::isRetina() {
  classifyOnce();
  return state().isRetina;
}

}  // namespace mobile::util
