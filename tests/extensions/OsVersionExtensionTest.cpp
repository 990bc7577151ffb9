/*
 * Checks how a version is cut out of a system text and how the extension hands it on. A table
 * drives the two parsing functions directly; the remaining tests register the extension with
 * device facts, create a context from the registry and call it by function name. Registration has
 * to come before createContext, and notices reach a listener only when the registry is polled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/osversion/OsVersionExtension.h"
#include "extensions/osversion/SystemVersion.h"
#include "platform/native/ExtensionRegistry.h"

using platform::native::DeviceFacts;
using platform::native::ExtensionRegistry;

namespace {

struct VersionRow {
  std::string systemText;
  std::string text;
  double number;
};

class SystemVersionTest : public ::testing::TestWithParam<VersionRow> {};

TEST_P(SystemVersionTest, TheVersionPartOfTheSystemText) {
  const VersionRow& row = GetParam();
  EXPECT_EQ(extensions::versionTextOf(row.systemText), row.text);
  // The number is read from the version part, not from the whole system text.
  EXPECT_DOUBLE_EQ(extensions::versionNumberOf(row.text), row.number);
}

// The text keeps every dotted part while the number stops at the second dot: 17.1.2 counts as
// 17.1. A trailing dot is dropped, an underscore ends the version, and a text without digits gives
// no version and 0.
INSTANTIATE_TEST_SUITE_P(Systems, SystemVersionTest,
                         ::testing::Values(VersionRow{"iPhone OS 17.1", "17.1", 17.1},
                                           VersionRow{"Android 13", "13", 13}, VersionRow{"Linux 6.1", "6.1", 6.1},
                                           VersionRow{"iPhone OS 17.1.2", "17.1.2", 17.1},
                                           VersionRow{"Windows 10.", "10", 10}, VersionRow{"Android14 beta", "14", 14},
                                           VersionRow{"Haiku", "", 0}, VersionRow{"", "", 0},
                                           VersionRow{"Mac OS X 10_15", "10", 10}));

class OsVersionExtensionTest : public ::testing::Test {
 protected:
  // The registry is shared by all tests, so a registration left behind would reach the next one.
  void TearDown() override { ExtensionRegistry::clear(); }

  std::shared_ptr<platform::native::ExtensionContext> contextFor(const std::string& systemText) {
    DeviceFacts facts;
    facts.osText = systemText;
    extensions::registerOsVersionExtension(facts);
    return ExtensionRegistry::createContext(extensions::OsVersionExtension::EXTENSION_ID);
  }
};

}  // namespace

TEST_F(OsVersionExtensionTest, AnswersItsTwoFunctions) {
  const auto context = contextFor("iPhone OS 17.1");
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->call("getVersionAsString"), nlohmann::json("17.1"));
  EXPECT_EQ(context->call("getVersionAsNumber"), nlohmann::json(17.1));
  EXPECT_EQ(context->pendingNotices(), 0u);
  EXPECT_TRUE(context->call("getModel").is_null());
}

TEST_F(OsVersionExtensionTest, AnswersFromTheFactsItWasRegisteredWith) {
  DeviceFacts facts;
  facts.osText = "Android 13";
  extensions::registerOsVersionExtension(facts);
  // Changed after registration but before the context exists: the answer must still be 13, so the
  // extension can't refer to the caller's facts.
  facts.osText = "Android 14";
  const auto context = ExtensionRegistry::createContext(extensions::OsVersionExtension::EXTENSION_ID);
  EXPECT_EQ(context->call("getVersionAsString"), nlohmann::json("13"));
}

TEST_F(OsVersionExtensionTest, ASystemTextWithoutVersionIsReportedAfterTheCall) {
  const auto context = contextFor("Haiku");
  std::vector<std::string> notices;
  context->addStatusListener(
      [&](const std::string& code, const std::string& level) { notices.push_back(code + ": " + level); });
  EXPECT_EQ(context->call("getVersionAsNumber"), nlohmann::json(0.0));
  // The notice is queued during the call and delivered by poll(), so the listener never runs
  // inside call().
  EXPECT_TRUE(notices.empty());
  ExtensionRegistry::poll();
  EXPECT_EQ(notices, std::vector<std::string>{"LOGGING: no version in the system text 'Haiku'"});
}
