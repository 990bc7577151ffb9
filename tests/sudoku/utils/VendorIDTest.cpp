/*
 * Checks that getVendorId() gives the provider's identifier when the extension is supported and an
 * empty string otherwise, with the identifier kept out of the log. The provider is static state
 * set through init(), so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/LogCapture.h"
#include "sudoku/utils/VendorID.h"

using sudoku::utils::VendorID;

namespace {

constexpr const char* kIdentifier = "6D1B3A55-2C4E-4F1A-9B0E-3E1F7C2D8A90";

class FakeProvider final : public VendorID::Provider {
 public:
  FakeProvider(bool supported, bool fails) : _supported(supported), _fails(fails) {}
  bool isSupported() const override { return _supported; }
  std::string vendorIdentifier() const override {
    // The message carries the identifier, so a log line that copied the exception's text would be
    // caught.
    if (_fails) throw std::runtime_error(std::string("no access to ") + kIdentifier);
    return kIdentifier;
  }

 private:
  bool _supported;
  bool _fails;
};

class VendorIDTest : public ::testing::Test {
 protected:
  // Without this, a provider from one test would still answer in the next, and the test that
  // expects none could fail.
  void TearDown() override { VendorID::init(nullptr); }
  platform::testing::LogCapture log{platform::log::level()};
};

}  // namespace

TEST_F(VendorIDTest, EmptyWithoutTheExtension) {
  EXPECT_EQ(VendorID::getVendorId(), "");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(VendorIDTest, TheExtensionsIdentifierWhenItIsSupported) {
  VendorID::init(std::make_shared<FakeProvider>(true, false));
  EXPECT_EQ(VendorID::getVendorId(), kIdentifier);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(VendorIDTest, EmptyWhenTheExtensionIsNotSupported) {
  VendorID::init(std::make_shared<FakeProvider>(false, false));
  EXPECT_EQ(VendorID::getVendorId(), "");
}

TEST_F(VendorIDTest, AFailingExtensionGivesEmptyAndKeepsTheIdentifierOutOfTheLog) {
  VendorID::init(std::make_shared<FakeProvider>(true, true));
  EXPECT_EQ(VendorID::getVendorId(), "");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[VendorID] the device-identifier extension failed"));
  EXPECT_FALSE(log.contains(kIdentifier));
}
