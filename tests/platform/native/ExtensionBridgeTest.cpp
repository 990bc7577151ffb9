/*
 * Exercises the bridge between program code and native extensions, using a small native side
 * registered under an extension id. Calls go from a context to that native side and return JSON at
 * once, while notices travel the other way through a queue that is emptied only by polling. Much
 * of the file is about timing: notices must not arrive inside the call that raised them, and the
 * native side must not be destroyed while it is still answering. The fixture counts destructions
 * to show when release happens.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/native/ExtensionRegistry.h"
#include "platform/testing/LogCapture.h"

using namespace platform::native;
using nlohmann::json;

namespace {

// A small native side: answers a few functions, raises notices, can fail on request.
class TestNative final : public NativeExtension {
 public:
  explicit TestNative(std::string type, int* destroyed) : _type(std::move(type)), _destroyed(destroyed) {}
  // The counter belongs to the fixture and outlives the object, so a test can read it after the
  // native side is gone. A null counter is allowed and simply not touched.
  ~TestNative() override {
    if (_destroyed) ++*_destroyed;
  }

  // An empty optional means the function is unknown, which the bridge logs; a JSON null, as from
  // pause, is a valid answer without a value.
  std::optional<json> handle(const std::string& function, const std::vector<json>& args,
                             ExtensionContext& context) override {
    if (function == "getVersionAsString") return json("17.1");
    if (function == "contextType") return json(_type);
    if (function == "createBanner") {
      const int id = _nextBanner++;
      // Raised before the id is returned, which is the awkward order for a caller that needs the
      // id to make sense of the notice. The first banner sends "0_0", the second "1_0".
      context.dispatchStatus("banner_onReceivedAd", std::to_string(id) + "_0");
      return json(id);
    }
    if (function == "echo") return json(args);
    if (function == "pause") return json();
    if (function == "throwStd") throw std::runtime_error("network gone");
    // Not derived from std::exception, so the bridge needs a catch-all besides its handler for
    // standard exceptions.
    if (function == "throwOther") throw 42;
    if (function == "disposeMe") {
      context.dispose();
      // Still running: the bridge must not have destroyed us.
      return json(_destroyed ? *_destroyed : -1);
    }
    return std::nullopt;
  }

  void poll(ExtensionContext& context) override {
    // Raised once per request: the flag is cleared afterwards, so later polls stay silent until a
    // test sets it again.
    if (_raiseOnPoll) context.dispatchStatus("interstitial_onDismissScreen", "0_0");
    _raiseOnPoll = false;
  }
  bool _raiseOnPoll = false;

 private:
  std::string _type;
  int* _destroyed;
  int _nextBanner = 0;
};

class ExtensionBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExtensionRegistry::add("com.oakrim.mobile.ane.SmartAds", [this](const std::string& type) {
      auto native = std::make_unique<TestNative>(type, &destroyed);
      // Taken before ownership moves to the bridge. It is a plain observer and dangles once the
      // context is disposed or dropped.
      lastNative = native.get();
      return native;
    });
  }
  // The registered factory captures the fixture, so it has to be removed before the fixture goes
  // away.
  void TearDown() override { ExtensionRegistry::clear(); }

  std::shared_ptr<ExtensionContext> create() {
    return ExtensionRegistry::createContext("com.oakrim.mobile.ane.SmartAds", "ads");
  }

  int destroyed = 0;
  TestNative* lastNative = nullptr;
  platform::testing::LogCapture log{platform::log::level()};
};

}  // namespace

TEST_F(ExtensionBridgeTest, NoContextForAnExtensionThatIsNotThere) {
  EXPECT_EQ(ExtensionRegistry::createContext("com.oakrim.ane.OSVersion"), nullptr);
  ExtensionRegistry::add("com.oakrim.ane.Broken", [](const std::string&) -> std::unique_ptr<NativeExtension> {
    throw std::runtime_error("no library");
  });
  // A factory that returns null without throwing must also lead to no context, not to a context
  // with nothing behind it.
  ExtensionRegistry::add("com.oakrim.ane.Empty", [](const std::string&) { return nullptr; });
  EXPECT_EQ(ExtensionRegistry::createContext("com.oakrim.ane.Broken"), nullptr);
  EXPECT_EQ(ExtensionRegistry::createContext("com.oakrim.ane.Empty"), nullptr);
  EXPECT_TRUE(log.contains("com.oakrim.ane.Broken: the native side failed to start: no library"));
}

TEST_F(ExtensionBridgeTest, CallsReachTheNativeSideWithTheirArguments) {
  auto context = create();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->extensionId(), "com.oakrim.mobile.ane.SmartAds");
  EXPECT_EQ(context->call("contextType"), "ads");
  EXPECT_EQ(context->call("getVersionAsString"), "17.1");
  const std::vector<json> args{json::array({"ADX", "ADMOB"}), "banner", 30000, true};
  // The arguments come back as one JSON array, which shows that nested arrays, strings, numbers
  // and booleans keep their type and order.
  EXPECT_EQ(context->call("echo", args), json(args));
  EXPECT_EQ(context->call("createBanner"), 0);
  EXPECT_EQ(context->call("createBanner"), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ExtensionBridgeTest, UnknownFunctionsAndNativeFailuresGiveNullAndALogLine) {
  auto context = create();
  struct Case {
    const char* function;
    const char* line;
  };
  const Case cases[] = {
      {"noSuchFunction", "[ExtensionContext] com.oakrim.mobile.ane.SmartAds: unknown function 'noSuchFunction'"},
      {"throwStd", "[ExtensionContext] com.oakrim.mobile.ane.SmartAds: 'throwStd' failed: network gone"},
      {"throwOther", "[ExtensionContext] com.oakrim.mobile.ane.SmartAds: 'throwOther' failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    // Cleared for each case so the comparison below proves exactly one line per failure.
    log.clear();
    EXPECT_TRUE(context->call(c.function).is_null());
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
  // The context carries on after a failure.
  EXPECT_EQ(context->call("getVersionAsString"), "17.1");
}

TEST_F(ExtensionBridgeTest, NoticesRaisedInsideACallArriveAfterItFromPoll) {
  auto context = create();
  std::vector<std::string> seen;
  // Stays null until the first call has returned, which lets the listener mark a notice that came
  // too early. Such a mark would break the comparison of the strings below.
  json bannerId;
  context->addStatusListener([&](const std::string& code, const std::string& level) {
    seen.push_back(code + " " + level + (bannerId.is_null() ? " before the call returned" : ""));
  });
  bannerId = context->call("createBanner");
  context->call("createBanner");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(context->pendingNotices(), 2u);

  ExtensionRegistry::poll();
  EXPECT_EQ(seen, (std::vector<std::string>{"banner_onReceivedAd 0_0", "banner_onReceivedAd 1_0"}));
  // A second poll finds an empty queue, so each notice is delivered once only.
  ExtensionRegistry::poll();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ExtensionBridgeTest, NoticesRaisedByAListenerWaitForTheNextPoll) {
  auto context = create();
  int received = 0;
  context->addStatusListener([&](const std::string&, const std::string&) {
    ++received;
    // Were a poll to run until the queue is empty, this would never end, as each delivery adds
    // another notice. So a poll handles only what was waiting when delivery began: one notice in
    // the first, one in the second.
    context->call("createBanner");  // raises one more notice
  });
  context->dispatchStatus("banner_onReceivedAd", "0_0");
  context->poll();
  EXPECT_EQ(received, 1);
  context->poll();
  EXPECT_EQ(received, 2);
}

TEST_F(ExtensionBridgeTest, TheNativeSidesOwnTimedWorkIsDeliveredInTheSamePoll) {
  auto context = create();
  std::vector<std::string> codes;
  context->addStatusListener([&](const std::string& code, const std::string&) { codes.push_back(code); });
  lastNative->_raiseOnPoll = true;
  // The native side has to be polled before the queue is delivered; the other way round this
  // notice would arrive one poll late.
  ExtensionRegistry::poll();
  EXPECT_EQ(codes, std::vector<std::string>{"interstitial_onDismissScreen"});
}

TEST_F(ExtensionBridgeTest, RemovedListenersHearNothing) {
  auto context = create();
  int first = 0, second = 0;
  const int id = context->addStatusListener([&](const std::string&, const std::string&) { ++first; });
  context->addStatusListener([&](const std::string&, const std::string&) { ++second; });
  context->removeStatusListener(id);
  context->dispatchStatus("LOGGING", "hello");
  context->poll();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ExtensionBridgeTest, DisposeReleasesTheNativeSideAndDropsNotices) {
  auto context = create();
  int heard = 0;
  context->addStatusListener([&](const std::string&, const std::string&) { ++heard; });
  // Leaves one undelivered notice in the queue, which dispose must discard.
  context->call("createBanner");
  context->dispose();
  EXPECT_EQ(destroyed, 1);
  ExtensionRegistry::poll();
  EXPECT_EQ(heard, 0);
  log.clear();
  EXPECT_TRUE(context->call("getVersionAsString").is_null());
  EXPECT_TRUE(log.contains("called on a disposed context"));
}

TEST_F(ExtensionBridgeTest, DisposingFromInsideACallWaitsForTheCallToReturn) {
  auto context = create();
  // The answer is the destruction count read after dispose was called inside the call: 0 means
  // destruction was put off. The count is 1 as soon as the call is back.
  EXPECT_EQ(context->call("disposeMe"), 0);  // the native side was alive while answering
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(context->isDisposed());
}

TEST_F(ExtensionBridgeTest, DroppedContextsAreReleasedAndNoLongerPolled) {
  // The only shared pointer is a temporary that dies at the end of this statement, so the registry
  // must not own the contexts it polls. The notice still waiting goes with it.
  create()->dispatchStatus("banner_onReceivedAd", "0_0");
  EXPECT_EQ(destroyed, 1);
  ExtensionRegistry::poll();  // must not touch the released context
  auto kept = create();
  EXPECT_EQ(kept->call("getVersionAsString"), "17.1");
}
