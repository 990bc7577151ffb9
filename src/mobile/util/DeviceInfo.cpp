#include "mobile/util/DeviceInfo.h"

#include <algorithm>
#include <cmath>

namespace mobile::util {
namespace {

struct Classification {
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
  return reported >= DeviceInfo::MIN_ANDROID_DPI ? reported : DeviceInfo::MIN_ANDROID_DPI;
}

}  // namespace

void DeviceInfo::init(const platform::native::DeviceFacts& facts) {
  storedFacts() = facts;
  state() = Classification{};
}

const platform::native::DeviceFacts& DeviceInfo::facts() { return storedFacts(); }

void DeviceInfo::classifyOnce() {
  if (state().deviceType != -1) return;
  state().isIOS = storedFacts().manufacturer.find("iOS") != std::string::npos;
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
  const double inches = diagonalPixels / measuringDpi(facts.dpi);
  s.isTablet = inches >= MIN_DIAGONAL_INCHES_FOR_ANDROID_TABLET;
  s.deviceType = s.isTablet ? ANDROID_TABLET : ANDROID_PHONE;
}

void DeviceInfo::classifyIOS() {
  const auto& facts = storedFacts();
  auto& s = state();
  s.isTablet = false;
  const int longSide = std::max(facts.screenWidth, facts.screenHeight);
  // The 1136-pixel iPhone 5 is taller than the 1024-pixel first iPads, so the order of the
  // thresholds is not the order of the types.
  if (longSide <= IPHONE_NON_RETINA_HEIGHT) {
    s.deviceType = IPHONE_NON_RETINA;
  } else if (longSide <= IPHONE_RETINA_HEIGHT) {
    s.deviceType = IPHONE_RETINA;
  } else if (longSide <= IPAD_NON_RETINA_HEIGHT) {
    s.deviceType = IPAD_NON_RETINA;
  } else if (longSide <= IPHONE_5_HEIGHT) {
    s.deviceType = IPHONE_5;
  } else {
    s.deviceType = IPAD_RETINA;
  }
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
