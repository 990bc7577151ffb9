/*
 * Checks what the "more games" button does on each system: Android and desktop open a store search
 * link, while iOS shows the maker's list through GameList. The fixture records opened links,
 * extension calls and log lines. GameList and ExtensionRegistry keep static state, so an extension
 * has to be installed before GameList creates its instance, and both are cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/gamelist/GameList.h"
#include "mobile/moregames/MoreGamesController.h"
#include "platform/native/DeviceFacts.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/testing/LogCapture.h"

using mobile::gamelist::GameList;
using mobile::moregames::MoreGamesController;
using platform::native::ExtensionRegistry;

namespace {

// The maker's native list on a device: records each call, keeps the flags it is given and
// answers `answer` (when set) instead of them.
class RecordingGameList final : public platform::native::NativeExtension {
 public:
  // The calls go into the caller's vector, so they can be read without reaching the extension
  // object, which the registry's factory hands away.
  RecordingGameList(std::vector<nlohmann::json>& calls, nlohmann::json answer) : _calls(calls), _answer(answer) {}
  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext&) override {
    // Stored as a two-element array, the function name and then its argument list, which the tests
    // compare as a whole.
    _calls.push_back({function, args});
    if (function == "setPortraitMode") _portrait = args.at(0);
    if (function == "setLandscapeMode") _landscape = args.at(0);
    // A null answer means "give back the stored flag"; a set answer hides the flag, which lets a
    // test return something that is no boolean.
    if (function == "getPortraitMode") return _answer.is_null() ? _portrait : _answer;
    if (function == "getLandscapeMode") return _answer.is_null() ? _landscape : _answer;
    return nlohmann::json();
  }

 private:
  std::vector<nlohmann::json>& _calls;
  nlohmann::json _answer;
  nlohmann::json _portrait = false;
  nlohmann::json _landscape = false;
};

// Starts from desktop facts and lets the named device overwrite them; a null device leaves the
// desktop's manufacturer in place.
std::string manufacturerOf(const char* device) {
  platform::native::DeviceFacts facts = platform::native::DeviceFacts::detectDesktop(640, 960);
  if (device) {
    EXPECT_TRUE(platform::native::DeviceFacts::emulate(device, facts)) << device;
  }
  return facts.manufacturer;
}

class MoreGamesTest : public ::testing::Test {
 protected:
  // The factory added by installList captures this, so the registry has to be emptied before the
  // fixture goes.
  ~MoreGamesTest() override {
    GameList::dispose();
    ExtensionRegistry::clear();
  }

  // Only registers the factory. It takes effect for a GameList instance created afterwards, so a
  // test that changes the answer must dispose the old instance first.
  void installList(nlohmann::json answer = nullptr) {
    ExtensionRegistry::add(GameList::EXTENSION_ID, [this, answer](const std::string&) {
      return std::make_unique<RecordingGameList>(calls, answer);
    });
  }

  // Each call replaces the controller, so a reference from an earlier call is no longer valid.
  MoreGamesController& make(const std::string& manufacturer, bool landscape = false, bool portrait = true,
                            const std::string& publisher = "Oakrim Games") {
    controller = std::make_unique<MoreGamesController>(landscape, portrait, links, manufacturer, publisher);
    controller->postConstruct();
    return *controller;
  }

  platform::testing::LogCapture log;
  platform::native::RecordingLinkOpener links;
  std::vector<nlohmann::json> calls;
  std::unique_ptr<MoreGamesController> controller;
};

}  // namespace

TEST_F(MoreGamesTest, AnAndroidOrDesktopSystemOpensTheStoresSearchAndNeverTheList) {
  installList();
  // The cast gives the null entry the same type as the literals; a bare nullptr would keep the
  // list's element type from being deduced.
  for (const char* device : {"android-phone", "android-tablet", static_cast<const char*>(nullptr)}) {
    auto& more = make(manufacturerOf(device));
    EXPECT_TRUE(more.isAndroid());
    EXPECT_FALSE(more.isIOS());
    more.showMoreGames();
  }
  // The opener collects links over all three rounds, hence three equal entries.
  EXPECT_EQ(links.opened(), std::vector<std::string>(3, "market://search?q=pub:Oakrim%20Games"));
  EXPECT_FALSE(GameList::hasInstance());
  EXPECT_TRUE(calls.empty());
}

TEST_F(MoreGamesTest, WithNoProgramForStoreLinksTheStoresWebSearchOpens) {
  // With no scheme handled, the market link is refused and does not appear among the opened links;
  // only the web link does.
  links.setHandledSchemes({});
  make("Linux x86_64").showMoreGames();
  EXPECT_EQ(links.opened(), std::vector<std::string>{"https://play.google.com/store/search?q=pub:Oakrim%20Games"});
}

// An unescaped "&" or "=" would split the name into further query fields. Escaping works on UTF-8
// bytes, so "Ö" becomes %C3%96 and a line feed %0A.
TEST_F(MoreGamesTest, ThePublisherNameStaysOneValueOfTheQuery) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Oakrim", "market://search?q=pub:Oakrim"},
      {"Oakrim & Sons=1", "market://search?q=pub:Oakrim%20%26%20Sons%3D1"},
      {"Ökrim #2\n", "market://search?q=pub:%C3%96krim%20%232%0A"},
  };
  for (const auto& [name, link] : names) {
    auto& more = make("Linux", false, true, name);
    EXPECT_EQ(more.storeSearchLink(), link);
    more.showMoreGames();
    EXPECT_EQ(links.opened().back(), link);
  }
}

TEST_F(MoreGamesTest, OniOSTheListIsToldItsOrientationsBeforeItShows) {
  installList();
  for (const auto& [landscape, portrait] : {std::pair{false, true}, std::pair{true, false}}) {
    calls.clear();
    // Drops the instance from the previous round, so each pair of orientations starts with a new
    // list and an empty call record.
    GameList::dispose();
    auto& more = make(manufacturerOf("iphone"), landscape, portrait);
    ASSERT_TRUE(more.isIOS());
    more.showMoreGames();
    // Comparing whole vectors also fixes the order: both orientations come before the view is
    // shown. The empty argument list is spelled json::array() because a bare {} would not be an
    // array.
    EXPECT_EQ(calls, (std::vector<nlohmann::json>{{"setPortraitMode", {portrait}},
                                                  {"setLandscapeMode", {landscape}},
                                                  {"showMoreGamesView", nlohmann::json::array()}}));
  }
  EXPECT_TRUE(links.opened().empty());
}

TEST_F(MoreGamesTest, OniOSWithoutTheExtensionTheStandInOnlyWritesALine) {
  make(manufacturerOf("ipad")).showMoreGames();
  EXPECT_TRUE(log.has("[GameList] Not supported on this platform"));
  EXPECT_TRUE(log.has(std::string("[GameList] ") + mobile::gamelist::FallbackGameList::SHOW_LINE));
  EXPECT_TRUE(links.opened().empty());
  EXPECT_FALSE(GameList::getInstance().isNative());
}

TEST_F(MoreGamesTest, TheStandInsSettersDoNothingAndItsGettersGiveTrue) {
  auto& list = GameList::getInstance();
  ASSERT_FALSE(list.isNative());
  list.setPortraitMode(false);
  list.setLandscapeMode(false);
  EXPECT_TRUE(list.getPortraitMode());
  EXPECT_TRUE(list.getLandscapeMode());
  // One instance per run.
  EXPECT_EQ(&GameList::getInstance(), &list);
}

TEST_F(MoreGamesTest, TheNativeListsGettersReadTheExtensionsFlags) {
  installList();
  auto& list = GameList::getInstance();
  ASSERT_TRUE(list.isNative());
  list.setPortraitMode(true);
  list.setLandscapeMode(false);
  EXPECT_TRUE(list.getPortraitMode());
  EXPECT_FALSE(list.getLandscapeMode());
  EXPECT_FALSE(log.contains("Not supported"));

  // An answer that is no flag reads as false.
  GameList::dispose();
  ExtensionRegistry::clear();
  // The string "yes" replaces the stored flags as the answer to both getters.
  installList("yes");
  EXPECT_FALSE(GameList::getInstance().getPortraitMode());
  EXPECT_FALSE(GameList::getInstance().getLandscapeMode());
}
