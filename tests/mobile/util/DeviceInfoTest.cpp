/*
 * Checks how a set of device facts is turned into a device class and its yes/no flags. Table rows
 * pair facts built by small helpers with the expected answers, and one parameterised test feeds a
 * row to DeviceInfo::init() and then asks the questions. The classification sits behind static
 * functions, so a test has to call init() before it asks anything. Separate tests cover the first
 * question after init(), the replacement of earlier facts and the completeness of the emulated
 * rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mobile/util/DeviceInfo.h"

using mobile::util::DeviceInfo;
using platform::native::DeviceFacts;

namespace {

// A flag left out of a row's initialiser stays false, so a row names only what is true of its
// device. There is no field for isAndroid(): the test takes it as the opposite of isIOS.
struct DeviceRow {
  std::string name;
  DeviceFacts facts;
  int deviceType = -1;
  bool isIOS = false;
  bool isTablet = false;
  bool isIpad = false;
  bool isIphone = false;
  bool isRetina = false;
};

// The plain and the full-screen size are set alike, so no expected class depends on which of the
// two pairs is read.
DeviceFacts screen(const std::string& manufacturer, int width, int height, double dpi) {
  DeviceFacts facts;
  facts.manufacturer = manufacturer;
  facts.screenWidth = facts.fullScreenWidth = width;
  facts.screenHeight = facts.fullScreenHeight = height;
  facts.dpi = dpi;
  return facts;
}

// A gtest ASSERT cannot be used in a function that returns a value, so an unknown name is reported
// as a failure and the facts are returned all the same.
DeviceFacts emulated(const std::string& name) {
  DeviceFacts facts = screen("Linux", 540, 960, 96);
  EXPECT_TRUE(DeviceFacts::emulate(name, facts)) << name;
  return facts;
}

DeviceFacts ios(int width, int height) { return screen("Apple iOS", width, height, 326); }
DeviceFacts android(int width, int height, double dpi) { return screen("Google", width, height, dpi); }

DeviceRow androidPhone(std::string name, DeviceFacts f) {
  return {.name = std::move(name), .facts = std::move(f), .deviceType = DeviceInfo::ANDROID_PHONE};
}
DeviceRow androidTablet(std::string name, DeviceFacts f) {
  return {.name = std::move(name), .facts = std::move(f), .deviceType = DeviceInfo::ANDROID_TABLET, .isTablet = true};
}
// An iPad row leaves isTablet false, since that flag is expected for Android tablets only. Retina
// is whatever is not one of the two NON_RETINA types, so IPHONE_5 counts as retina.
DeviceRow iosDevice(std::string name, DeviceFacts f, int type) {
  const bool ipad = type == DeviceInfo::IPAD_NON_RETINA || type == DeviceInfo::IPAD_RETINA;
  return {.name = std::move(name),
          .facts = std::move(f),
          .deviceType = type,
          .isIOS = true,
          .isIpad = ipad,
          .isIphone = !ipad,
          .isRetina = type != DeviceInfo::IPHONE_NON_RETINA && type != DeviceInfo::IPAD_NON_RETINA};
}

std::vector<DeviceRow> emulatedRows() {
  return {
      androidPhone("android-phone", emulated("android-phone")),     // 5.2 inches
      androidTablet("android-tablet", emulated("android-tablet")),  // 9.4 inches
      iosDevice("iphone", emulated("iphone"), DeviceInfo::IPHONE_5),
      iosDevice("ipad", emulated("ipad"), DeviceInfo::IPAD_RETINA),
  };
}

// The rows that are not iOS turn on the diagonal in inches, and 6.0 is the first tablet size:
// 576x768 has a diagonal of 960 pixels and 960 / 160 = 6.0, while 575x768 gives about 5.996. A
// density below 160, zero included, is expected to count as 160, so 1280x800 without a DPI is
// about 9.4 inches.
std::vector<DeviceRow> edgeRows() {
  // The iOS rows turn on the longer side, whichever way the screen is held, with a row on both
  // sides of the limits 480, 960, 1024 and 1136. The classes do not grow with the size: 1024 is an
  // iPad, 1025 an IPHONE_5 and 1137 an iPad again.
  return {
      androidTablet("seven_inch_tablet_1280x800_213dpi", android(1280, 800, 213)),
      androidPhone("phone_1920x1080_480dpi", android(1920, 1080, 480)),
      // 7.8 inches at the reported 120 DPI, 5.83 at the baseline 160.
      androidPhone("low_dpi_800x480_measured_at_160", android(800, 480, 120)),
      androidTablet("exactly_six_inches", android(576, 768, 160)),
      androidPhone("just_below_six_inches", android(575, 768, 160)),
      androidTablet("no_dpi_reported", android(1280, 800, 0)),
      androidPhone("no_screen_at_all", android(0, 0, 160)),
      androidTablet("desktop_window", screen("Linux", 1920, 1080, 96)),
      androidPhone("nothing_known", DeviceFacts{}),
      androidPhone("lower_case_ios_is_not_apple", screen("ios", 1136, 640, 326)),
      iosDevice("ios_480", ios(320, 480), DeviceInfo::IPHONE_NON_RETINA),
      iosDevice("ios_481", ios(320, 481), DeviceInfo::IPHONE_RETINA),
      iosDevice("ios_960", ios(960, 640), DeviceInfo::IPHONE_RETINA),
      iosDevice("ios_961", ios(640, 961), DeviceInfo::IPAD_NON_RETINA),
      iosDevice("ios_1024_portrait", ios(768, 1024), DeviceInfo::IPAD_NON_RETINA),
      iosDevice("ios_1025", ios(1025, 768), DeviceInfo::IPHONE_5),
      iosDevice("ios_1136", ios(1136, 640), DeviceInfo::IPHONE_5),
      iosDevice("ios_1137", ios(640, 1137), DeviceInfo::IPAD_RETINA),
      iosDevice("ios_2048x1536", ios(2048, 1536), DeviceInfo::IPAD_RETINA),
      // The density plays no part on iOS.
      iosDevice("ios_small_screen_high_dpi", screen("Apple iOS", 480, 320, 2000), DeviceInfo::IPHONE_NON_RETINA),
  };
}

class DeviceClassification : public ::testing::TestWithParam<DeviceRow> {};

TEST_P(DeviceClassification, GivesTheClassAndFlagsOfTheDevice) {
  const DeviceRow& row = GetParam();
  DeviceInfo::init(row.facts);
  EXPECT_EQ(DeviceInfo::deviceType(), row.deviceType);
  EXPECT_EQ(DeviceInfo::isIOS(), row.isIOS);
  EXPECT_EQ(DeviceInfo::isAndroid(), !row.isIOS);
  EXPECT_EQ(DeviceInfo::isTablet(), row.isTablet);
  EXPECT_EQ(DeviceInfo::isIpad(), row.isIpad);
  EXPECT_EQ(DeviceInfo::isIphone(), row.isIphone);
  EXPECT_EQ(DeviceInfo::isRetina(), row.isRetina);
}

// gtest accepts only letters, digits and underscores in a parameter name, and the emulated names
// contain hyphens. Names must stay unique within one table after the replacement.
std::string rowName(const ::testing::TestParamInfo<DeviceRow>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(EmulatedDevices, DeviceClassification, ::testing::ValuesIn(emulatedRows()), rowName);
INSTANTIATE_TEST_SUITE_P(Edges, DeviceClassification, ::testing::ValuesIn(edgeRows()), rowName);

}  // namespace

// Catches a device added to DeviceFacts without an expected class here. The opposite case, a row
// whose name is not known, already fails in emulated().
TEST(DeviceInfoTest, EveryEmulatedDeviceHasARowInTheTable) {
  const auto rows = emulatedRows();
  for (const auto& name : DeviceFacts::emulatedNames()) {
    const bool listed = std::any_of(rows.begin(), rows.end(), [&](const DeviceRow& row) { return row.name == name; });
    EXPECT_TRUE(listed) << name;
  }
}

TEST(DeviceInfoTest, AnyFirstQuestionClassifiesTheDevice) {
  using Question = bool (*)();
  const Question questions[] = {&DeviceInfo::isIpad, &DeviceInfo::isRetina, &DeviceInfo::isIOS};
  for (const Question ask : questions) {
    // The facts are set again in each round so that every question in the list gets its turn as
    // the first one asked.
    DeviceInfo::init(emulated("ipad"));
    EXPECT_TRUE(ask());
    EXPECT_EQ(DeviceInfo::deviceType(), DeviceInfo::IPAD_RETINA);
  }
  DeviceInfo::init(emulated("android-tablet"));
  EXPECT_TRUE(DeviceInfo::isTablet());
  EXPECT_TRUE(DeviceInfo::isAndroid());
}

TEST(DeviceInfoTest, NewFactsReplaceTheEarlierClassification) {
  DeviceInfo::init(emulated("ipad"));
  // Without this the check after the second init() could pass even if the first facts had never
  // been classified.
  ASSERT_TRUE(DeviceInfo::isIpad());
  DeviceInfo::init(emulated("android-phone"));
  EXPECT_FALSE(DeviceInfo::isIpad());
  EXPECT_EQ(DeviceInfo::deviceType(), DeviceInfo::ANDROID_PHONE);
  EXPECT_EQ(DeviceInfo::facts().deviceClass, "android-phone");
}
