/*
 * Exercises the social SDK facade against a fake extension that records each call and answers a
 * sign-in with two notices. The facade has to be created before Facebook is initialised, and the
 * install is published last, with the id from that initialisation. Outcomes are queued and reach
 * the listeners when the registry is polled.
 */
#include <stdexcept>

#include "ServiceTest.h"
#include "platform/native/ExtensionContext.h"

using mobile::social::SocialEvent;
using mobile::social::SocialSdk;
using platform::native::ExtensionRegistry;

namespace {

constexpr const char* kFacebookId = "123456789012345";

// A social SDK on a device: records what it is asked and answers a sign-in with a notice.
class DeviceSocialSdk final : public platform::native::NativeExtension {
 public:
  // The call list belongs to the fixture and is held by reference, so a test can read it although
  // the registry's factory makes this object.
  DeviceSocialSdk(std::vector<nlohmann::json>& calls, bool facebookWorks)
      : _calls(calls), _facebookWorks(facebookWorks) {}

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override {
    // Recorded before anything can throw, so a failed initFacebook still appears in the list.
    _calls.push_back({{"function", function}, {"args", args}});
    if (function == "initFacebook" && !_facebookWorks) throw std::runtime_error("no Facebook app");
    if (function == "authenticateWithFacebook") {
      // One sign-in gives two notices, the first with a JSON object and the second with plain
      // text, so a single poll covers both kinds of detail.
      context.dispatchStatus(SocialEvent::LOGIN_FAILED, R"({"errorCode":"190","errorMessage":"expired"})");
      context.dispatchStatus(SocialEvent::LOGGED_IN, "not json");
    }
    return nlohmann::json(true);
  }

 private:
  std::vector<nlohmann::json>& _calls;
  bool _facebookWorks;
};

class SocialSdkTest : public services_test::ServiceTest {
 protected:
  void installSdk(bool facebookWorks = true) {
    ExtensionRegistry::add(SocialSdk::EXTENSION_ID, [this, facebookWorks](const std::string&) {
      return std::make_unique<DeviceSocialSdk>(calls, facebookWorks);
    });
  }

  // The start-up's use of the SDK.
  static void startUp() {
    // Without the extension the start-up stops here, which is why the test below also calls the
    // facade directly.
    if (!SocialSdk::isSupported()) return;
    SocialSdk::create();
    SocialSdk::initFacebook(kFacebookId);
    SocialSdk::publishInstall();
  }

  // Leaves out the arguments, for tests where only the calls and their order matter.
  std::vector<std::string> functionsCalled() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call["function"]);
    return names;
  }

  std::vector<nlohmann::json> calls;
};

}  // namespace

TEST_F(SocialSdkTest, WithoutTheExtensionTheStartUpSkipsIt) {
  EXPECT_FALSE(SocialSdk::isSupported());
  startUp();
  EXPECT_FALSE(SocialSdk::create());
  EXPECT_FALSE(SocialSdk::isFacebookSupported());
  EXPECT_NO_THROW({
    SocialSdk::initFacebook(kFacebookId);
    SocialSdk::publishInstall();
    SocialSdk::showFacebookRequestDialog("Play with me", "Sudoku Tolvinar");
  });
}

TEST_F(SocialSdkTest, TheStartUpInitialisesFacebookAndPublishesTheInstall) {
  installSdk();
  startUp();

  EXPECT_TRUE(SocialSdk::isCreated());
  EXPECT_EQ(functionsCalled(), (std::vector<std::string>{"initFacebook", "publishInstall"}));
  EXPECT_EQ(calls[0]["args"], nlohmann::json::array({kFacebookId}));
  // publishInstall takes no id, yet the call carries the one given earlier to initFacebook.
  EXPECT_EQ(calls[1]["args"], nlohmann::json::array({kFacebookId}));
}

TEST_F(SocialSdkTest, CreatingTwiceKeepsTheOneExtension) {
  installSdk();
  ASSERT_TRUE(SocialSdk::create());
  SocialSdk::initFacebook(kFacebookId);
  // A second create succeeds without starting over; a fresh extension would have lost the Facebook
  // setup and the install would not go out.
  ASSERT_TRUE(SocialSdk::create());
  // Facebook is still set up: the install goes out on the same extension.
  SocialSdk::publishInstall();
  EXPECT_EQ(functionsCalled(), (std::vector<std::string>{"initFacebook", "publishInstall"}));
}

TEST_F(SocialSdkTest, AFailedFacebookStartPublishesNothingAndStaysQuiet) {
  installSdk(false);
  EXPECT_NO_THROW(startUp());
  // The start-up still calls publishInstall, but after the failed initialisation the call does not
  // reach the extension.
  EXPECT_EQ(functionsCalled(), std::vector<std::string>{"initFacebook"});
}

TEST_F(SocialSdkTest, OutcomesReachTheListenersOnTheNextPoll) {
  installSdk();
  ASSERT_TRUE(SocialSdk::create());
  std::vector<SocialEvent> heard;
  const int listener = SocialSdk::addListener([&](const SocialEvent& e) { heard.push_back(e); });
  SocialSdk::authenticateWithFacebook({"public_profile"});
  // The notices have been dispatched by now but wait for the poll, so a listener is not called
  // from inside the sign-in.
  EXPECT_TRUE(heard.empty());
  ExtensionRegistry::poll();

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].type, SocialEvent::LOGIN_FAILED);
  EXPECT_EQ(heard[0].errorCode, "190");
  EXPECT_EQ(heard[0].errorMessage, "expired");
  // A level that is not the expected object still arrives, as the message.
  EXPECT_EQ(heard[1].type, SocialEvent::LOGGED_IN);
  EXPECT_EQ(heard[1].errorMessage, "not json");
  // The permissions travel as one argument that is itself a list, hence the array within an array.
  EXPECT_EQ(calls.back()["args"], nlohmann::json::array({nlohmann::json::array({"public_profile"})}));

  SocialSdk::removeListener(listener);
  SocialSdk::authenticateWithFacebook();
  ExtensionRegistry::poll();
  // This sign-in dispatches two more notices, so a listener still attached would have brought the
  // count to 4.
  EXPECT_EQ(heard.size(), 2u);
}
