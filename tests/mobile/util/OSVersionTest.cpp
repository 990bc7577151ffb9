/*
 * Checks the single OSVersion object and the extension it gets its answers from. A test sets the
 * device facts, registers a native side, fetches the object and compares both its answers and the
 * captured log lines. The context is made when the object is, so the extension has to be
 * registered before the first getInstance(). Notices from the native side are queued and reach the
 * log only at ExtensionRegistry::poll(). Device facts, registry and object outlive a single test,
 * so the fixture resets all three afterwards.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "extensions/osversion/OsVersionExtension.h"
#include "mobile/util/DeviceInfo.h"
#include "mobile/util/OSVersion.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/testing/LogCapture.h"

using mobile::util::DeviceInfo;
using mobile::util::OSVersion;
using platform::native::DeviceFacts;
using platform::native::ExtensionRegistry;

static_assert(!std::is_default_constructible_v<OSVersion>, "only getInstance() makes one");
// A copy would be a second object beside the one that getInstance() hands out.
static_assert(!std::is_copy_constructible_v<OSVersion>);

namespace {

DeviceFacts emulated(const std::string& name) {
  DeviceFacts facts;
  EXPECT_TRUE(DeviceFacts::emulate(name, facts)) << name;
  return facts;
}

class OSVersionTest : public ::testing::Test {
 protected:
  // The object would otherwise keep its context into the next test, and a test that expects no
  // extension would find the one registered before it.
  void TearDown() override {
    OSVersion::releaseInstance();
    ExtensionRegistry::clear();
    DeviceInfo::init(DeviceFacts{});
  }

  // The device as the start-up sets it up: its facts, and the extension's native side.
  void startOn(const DeviceFacts& facts) {
    // The same facts go to both sides because they answer different questions: isSupported()
    // follows the device, while the version comes from the extension.
    DeviceInfo::init(facts);
    extensions::registerOsVersionExtension(facts);
  }

  platform::testing::LogCapture log{platform::log::level()};
};

// A native side whose answers are not what the game expects.
class OddNative final : public platform::native::NativeExtension {
 public:
  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>&,
                                       platform::native::ExtensionContext& context) override {
    // A status with a code other than "LOGGING", sent so that a test can show it leaves no trace
    // in the log.
    context.dispatchStatus("VERSION_CHANGED", "18.0");
    // The kinds are swapped on purpose: a number where text is wanted, and text where a number is
    // wanted.
    if (function == "getVersionAsString") return nlohmann::json(17.1);
    if (function == "getVersionAsNumber") return nlohmann::json("17.1");
    return std::nullopt;
  }
};

}  // namespace

TEST_F(OSVersionTest, WithoutTheExtensionItExistsWithoutAContext) {
  DeviceInfo::init(emulated("iphone"));
  OSVersion& version = OSVersion::getInstance();
  EXPECT_FALSE(version.hasContext());
  // Compared before the getters run, so the one line comes from creating the object.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[OSVersion] Error - Extension Context is null."});
  EXPECT_EQ(version.getVersionAsString(), "");
  EXPECT_EQ(version.getVersionAsNumber(), 0);
  // Support depends on the device being iOS and not on having a context.
  EXPECT_TRUE(version.isSupported());
}

TEST_F(OSVersionTest, OneObjectPerRunWithOneContext) {
  startOn(emulated("iphone"));
  OSVersion& first = OSVersion::getInstance();
  // Unregistering afterwards does not matter: the context was made by the first call.
  ExtensionRegistry::clear();
  EXPECT_EQ(&OSVersion::getInstance(), &first);
  EXPECT_TRUE(first.hasContext());
  EXPECT_EQ(first.getVersionAsString(), "17.1");
}

TEST_F(OSVersionTest, AnswersThroughTheExtension) {
  startOn(emulated("iphone"));
  OSVersion& version = OSVersion::getInstance();
  EXPECT_TRUE(version.isSupported());
  EXPECT_EQ(version.getVersionAsString(), "17.1");
  EXPECT_DOUBLE_EQ(version.getVersionAsNumber(), 17.1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(OSVersionTest, SupportedOnlyOnIOSEvenWhenTheExtensionAnswers) {
  startOn(emulated("android-phone"));
  OSVersion& version = OSVersion::getInstance();
  EXPECT_FALSE(version.isSupported());
  EXPECT_EQ(version.getVersionAsString(), "13");
  EXPECT_DOUBLE_EQ(version.getVersionAsNumber(), 13);
}

TEST_F(OSVersionTest, LoggingNoticesArePrintedWhenDelivered) {
  DeviceFacts facts = emulated("iphone");
  // A system text without a version in it makes the native side send a "LOGGING" notice and leaves
  // the version empty.
  facts.osText = "Haiku";
  startOn(facts);
  OSVersion& version = OSVersion::getInstance();
  EXPECT_EQ(version.getVersionAsString(), "");
  // The notice is already waiting here, but nothing is printed until the poll.
  EXPECT_TRUE(log.lines().empty());
  ExtensionRegistry::poll();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[OSVersion] no version in the system text 'Haiku'"});
}

TEST_F(OSVersionTest, AnswersOfTheWrongKindGiveTheEmptyValues) {
  DeviceInfo::init(emulated("ipad"));
  // Registered directly instead of through startOn(), which would install the regular native side.
  ExtensionRegistry::add(OSVersion::EXTENSION_ID, [](const std::string&) { return std::make_unique<OddNative>(); });
  OSVersion& version = OSVersion::getInstance();
  EXPECT_EQ(version.getVersionAsString(), "");
  EXPECT_EQ(version.getVersionAsNumber(), 0);
  ExtensionRegistry::poll();
  // Notices other than "LOGGING" are not printed.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[OSVersion] getVersionAsString gave no text",
                                                   "[OSVersion] getVersionAsNumber gave no number"}));
}

TEST_F(OSVersionTest, AfterReleaseTheNextObjectMakesANewContext) {
  startOn(emulated("iphone"));
  EXPECT_EQ(OSVersion::getInstance().getVersionAsString(), "17.1");
  OSVersion::releaseInstance();
  DeviceFacts older = emulated("iphone");
  older.osText = "iPhone OS 16.4";
  // The second registration takes effect only because the object was released first; a living one
  // would go on answering "17.1" from its old context.
  startOn(older);
  EXPECT_EQ(OSVersion::getInstance().getVersionAsString(), "16.4");
  OSVersion::releaseInstance();
  ExtensionRegistry::clear();
  EXPECT_FALSE(OSVersion::getInstance().hasContext());
}
