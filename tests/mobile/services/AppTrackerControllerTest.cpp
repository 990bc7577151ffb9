/*
 * Checks how the start of install tracking behaves on Android, on iOS, with refused settings, with
 * a native side that throws and with no extension at all. A test registers the extensions it needs
 * before it calls init, then judges the outcome by the hits of the registered tracker and by the
 * log lines tagged APP TRACKER. The fixture shares one counter with the fake identifier extension,
 * so a test can also tell whether the advertising identifier was asked for.
 */
#include <stdexcept>

#include "ServiceTest.h"
#include "extensions/apptracker/AppTrackerExtension.h"
#include "mobile/apptracker/AdvertisingIdentifier.h"
#include "platform/native/ExtensionContext.h"

using mobile::apptracker::AdvertisingIdentifier;
using mobile::apptracker::AppTrackerController;
using platform::native::DeviceFacts;
using platform::native::ExtensionRegistry;

namespace {

// Four digits pass the checks of init. The malformed rows below show the limits: "482" is one
// digit too short and "48a1" holds a letter.
constexpr const char* kAdvertiserId = "4821";
// A well-formed key is 32 hexadecimal digits, here in both cases to show that lower and upper case
// are accepted.
constexpr const char* kConversionKey = "0123456789abcdef0123456789ABCDEF";

// The device-identifier extension of the device, counting how often it is read.
class DeviceIdentifiers final : public platform::native::NativeExtension {
 public:
  // The counter is held by reference because the registry's factory makes this object and the test
  // never gets hold of it.
  DeviceIdentifiers(std::string identifier, int& reads) : _identifier(std::move(identifier)), _reads(reads) {}
  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>&,
                                       platform::native::ExtensionContext&) override {
    // Other functions are declined before the count goes up, so the counter stands for reads of
    // the advertising identifier alone.
    if (function != "getAdvertisingIdentifier") return std::nullopt;
    ++_reads;
    return nlohmann::json(_identifier);
  }

 private:
  std::string _identifier;
  int& _reads;
};

// An install tracker whose measuring fails.
class BrokenTracker final : public platform::native::NativeExtension {
 public:
  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>&,
                                       platform::native::ExtensionContext&) override {
    // Only the measuring call throws and the rest answer true, so the logged failure can be pinned
    // to this one function.
    if (function == "measureSession") throw std::runtime_error("no network");
    return nlohmann::json(true);
  }
};

class AppTrackerControllerTest : public services_test::ServiceTest {
 protected:
  // Must run before init, which picks its path by the device. A failed ASSERT_TRUE leaves only
  // this helper, not the calling test.
  void onDevice(const std::string& name, const std::string& advertisingId) {
    DeviceFacts facts;
    ASSERT_TRUE(DeviceFacts::emulate(name, facts));
    mobile::util::DeviceInfo::init(facts);
    // The factory outlives this call, so the identifier is captured by value, while the counter is
    // reached through the fixture.
    ExtensionRegistry::add(AdvertisingIdentifier::EXTENSION_ID, [this, advertisingId](const std::string&) {
      return std::make_unique<DeviceIdentifiers>(advertisingId, identifierReads);
    });
  }

  // Builds one log entry that spans two printed lines: with "no network" it is "[APP TRACKER]
  // Error no network ", a line break, then 4821. The space before the break is part of the
  // expected text.
  std::string errorLine(const std::string& error) const {
    return "[APP TRACKER] Error " + error + " \n" + kAdvertiserId;
  }

  int identifierReads = 0;
};

}  // namespace

TEST_F(AppTrackerControllerTest, OnAndroidTheLaunchIsReportedWithoutReadingTheAdvertisingId) {
  onDevice("android-phone", "AAAA-BBBB");
  const auto reports = extensions::registerAppTrackerExtension();
  AppTrackerController::init(kAdvertiserId, kConversionKey);

  ASSERT_EQ(reports->hits().size(), 1u);
  // The whole object is compared, so an extra or renamed field fails the test as well as a wrong
  // value.
  EXPECT_EQ(reports->hits()[0], (nlohmann::json{{"type", "launch"},
                                                {"advertiserId", kAdvertiserId},
                                                {"advertisingIdentifierGiven", false},
                                                {"trackingEnabled", false}}));
  // Zero reads show that the identifier is not even requested on Android, although the device has
  // one to give.
  EXPECT_EQ(identifierReads, 0);
  EXPECT_TRUE(linesOf("APP TRACKER").empty());
}

TEST_F(AppTrackerControllerTest, OnIOSTheAdvertisingIdGoesToTheTrackerWithTrackingOn) {
  onDevice("iphone", "AAAA-BBBB");
  const auto reports = extensions::registerAppTrackerExtension();
  AppTrackerController::init(kAdvertiserId, kConversionKey);

  ASSERT_EQ(reports->hits().size(), 1u);
  EXPECT_EQ(reports->hits()[0]["advertisingIdentifierGiven"], true);
  EXPECT_EQ(reports->hits()[0]["trackingEnabled"], true);
  EXPECT_EQ(identifierReads, 1);
  // The identifier is personal: the stand-in does not write it to the log.
  EXPECT_FALSE(log.contains("AAAA-BBBB"));
}

TEST_F(AppTrackerControllerTest, OnIOSWithoutAnAdvertisingIdTheLaunchIsStillReported) {
  onDevice("iphone", "");
  const auto reports = extensions::registerAppTrackerExtension();
  AppTrackerController::init(kAdvertiserId, kConversionKey);

  ASSERT_EQ(reports->hits().size(), 1u);
  // An empty identifier counts as not given, yet the single read below proves that it was asked
  // for. This sets the case apart from Android, where the flag is false without a read.
  EXPECT_EQ(reports->hits()[0]["advertisingIdentifierGiven"], false);
  EXPECT_EQ(identifierReads, 1);
  EXPECT_TRUE(linesOf("APP TRACKER").empty());
}

TEST_F(AppTrackerControllerTest, ANativeSideThatThrowsGivesTheErrorLine) {
  ExtensionRegistry::add(AppTrackerController::EXTENSION_ID,
                         [](const std::string&) { return std::make_unique<BrokenTracker>(); });
  // The exception from the native side must stop before it reaches the caller; what remains of it
  // is the log line naming the function, without the text "no network".
  EXPECT_NO_THROW(AppTrackerController::init(kAdvertiserId, kConversionKey));
  EXPECT_EQ(linesOf("APP TRACKER"), std::vector<std::string>{errorLine("'measureSession' failed")});
}

struct MalformedRow {
  std::string advertiserId;
  std::string key;
};

// The base fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AppTrackerMalformedTest : public AppTrackerControllerTest, public ::testing::WithParamInterface<MalformedRow> {};

TEST_P(AppTrackerMalformedTest, ARefusedIdOrKeyReportsNothingAndGivesTheErrorLine) {
  const auto reports = extensions::registerAppTrackerExtension();
  AppTrackerController::init(GetParam().advertiserId, GetParam().key);

  EXPECT_TRUE(reports->hits().empty());
  // The refusal is logged under 'init', and the line ends with the row's own id, so errorLine,
  // which appends the fixed id, does not fit here.
  EXPECT_EQ(linesOf("APP TRACKER"),
            std::vector<std::string>{"[APP TRACKER] Error 'init' failed \n" + GetParam().advertiserId});
}

// Each row breaks a rule: an id of three digits, an id with a letter, a key of 31 digits, a key of
// 32 characters ending in "g", and both settings empty.
INSTANTIATE_TEST_SUITE_P(Settings, AppTrackerMalformedTest,
                         ::testing::Values(MalformedRow{"482", kConversionKey}, MalformedRow{"48a1", kConversionKey},
                                           MalformedRow{kAdvertiserId, "0123456789abcdef0123456789abcde"},
                                           MalformedRow{kAdvertiserId, "0123456789abcdef0123456789abcdeg"},
                                           MalformedRow{"", ""}));

TEST_F(AppTrackerControllerTest, WithoutTheExtensionTheStartGoesOnAfterTheErrorLine) {
  EXPECT_NO_THROW(AppTrackerController::init(kAdvertiserId, kConversionKey));
  EXPECT_EQ(linesOf("APP TRACKER"),
            std::vector<std::string>{errorLine("the install tracker extension is not available")});
  // With no extension registered, init leaves no controller behind, so callers of instance() have
  // to expect null.
  EXPECT_EQ(AppTrackerController::instance(), nullptr);
}
