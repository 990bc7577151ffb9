/*
 * Tests TestAdNetwork from the bridge call to the pixels on screen. A server process hands out
 * creatives and pictures, Network calls the extension's functions by name and collects its
 * notices, and the helpers compare the headless frame with the picture files. Requests finish only
 * while Network::pump() runs, so tests go through waitFor() for what must happen and settle() for
 * what must not. Ad intervals follow the host's clock, which tests move with advance(), while
 * waitFor() measures real time.
 */
#include "extensions/ads/TestAdNetwork.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "extensions/ads/AdViews.h"
#include "platform/app/KeyboardEvent.h"
#include "platform/native/ExtensionRegistry.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Image.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestHost.h"
#include "platform/text/TextRenderer.h"
#include "support/MakerServerProcess.h"

using extensions::TestAdNetwork;
using nlohmann::json;
using platform::native::ExtensionRegistry;
using test_support::MakerServerProcess;

namespace {

// isGame() spells out the same colour as bytes, so the two have to change together. An ad pixel
// this close to magenta would be taken for the game's.
constexpr std::uint32_t kGame = 0xFF00FF;  // the game's picture under the ads
constexpr const char* kUnit = "ca-mb-app-pub-4417220951836052/sudoku-banner";
constexpr const char* kNoFillUnit = "ca-mb-app-pub-4417220951836052/sudoku-nofill";

// The expected pictures and links come from the server's default content, so what appears on
// screen can be checked against its source.
std::filesystem::path adsFolder() { return MakerServerProcess::defaultContent() / "ads"; }

platform::Image pictureNamed(const std::string& name) {
  platform::Image image;
  std::string error;
  // A failed load marks the test as failed but does not stop it; the caller still gets the image
  // object back.
  EXPECT_TRUE(platform::loadPng((adsFolder() / (name + ".png")).string(), image, error)) << error;
  return image;
}

// The name of the last house-ad picture the server handed out.
std::string lastPictureName(const MakerServerProcess& server) {
  const std::string marker = "/site/mobile/ads/images/";
  std::string name;
  // The loop does not stop at a match, so the latest request wins. A line with
  // "/site/mobile/ads/images/pebble-path-mrect.png" gives "pebble-path-mrect"; without any picture
  // request the name stays empty.
  for (const auto& line : server.requestLines()) {
    const auto at = line.find(marker);
    if (at == std::string::npos) continue;
    const auto start = at + marker.size();
    name = line.substr(start, line.find(".png", start) - start);
  }
  return name;
}

// Counts requests for a creative only, not those for pictures. Tests take the number before and
// after a step to show that the step asked for nothing new.
int creativeRequests(const MakerServerProcess& server) {
  const auto lines = server.requestLines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("/site/mobile/ads/creative?") != std::string::npos;
  }));
}

// Looks up the page that a tap on this picture should open. A picture that no creative lists gives
// an empty string.
std::string linkOf(const std::string& pictureName) {
  std::ifstream in(adsFolder() / "creatives.json");
  const json content = json::parse(in);
  for (const auto& creative : content["creatives"]) {
    if (creative["image"] == pictureName + ".png") return creative["link"];
  }
  return "";
}

// Compares red, green and blue one by one and leaves out any alpha. With the default tolerance
// 0xFF matches 0xFB, four apart, but not 0xFA.
bool sameColor(const std::uint8_t* a, const std::uint8_t* b, int tolerance = 4) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  }
  return true;
}

bool isGame(const platform::Image& frame, int x, int y) {
  const std::uint8_t game[3] = {0xFF, 0x00, 0xFF};
  return sameColor(frame.at(x, y), game);
}

// The smallest rectangle holding every pixel that is not the game's; empty when all are.
platform::Rect drawnArea(const platform::Image& frame) {
  // The bounds start inside out, so the first drawn pixel sets all four. If none is found, right
  // stays at -1, which marks the empty case below.
  int left = frame.width, top = frame.height, right = -1, bottom = -1;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (isGame(frame, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  // Both edges are inclusive, hence the + 1: a banner covering columns 160 to 479 is 479 - 160 + 1
  // = 320 wide.
  return {double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
}

// Pixels of `picture` scaled into `area` of the frame, away from the badge in the top-left corner.
int mismatchesWith(const platform::Image& frame, const platform::Image& picture, const platform::Rect& area) {
  int wrong = 0;
  for (int i = 1; i < 10; ++i) {
    for (int j = 1; j < 4; ++j) {
      // The 9 by 3 samples run from u = 0.365 to 0.885 and v = 0.25 to 0.75, which keeps them
      // right of the badge. The result is therefore between 0 and 27.
      const double u = 0.3 + 0.65 * i / 10.0, v = j / 4.0;
      // The same fractions pick the point in the frame and in the picture, so the two may differ
      // in size. The area has to lie inside the frame, because these coordinates are not clamped.
      const int fx = int(area.x + u * area.width), fy = int(area.y + v * area.height);
      const int px = int(u * picture.width), py = int(v * picture.height);
      // A scaled picture is filtered: any of the neighbours of the sampled pixel will do.
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy) {
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int x = std::clamp(px + dx, 0, picture.width - 1), y = std::clamp(py + dy, 0, picture.height - 1);
          // The tolerance is wider than the default because scaling also shifts the colours
          // between neighbouring pixels.
          found = sameColor(frame.at(fx, fy), picture.at(x, y), 24);
        }
      }
      if (!found) ++wrong;
    }
  }
  return wrong;
}

// The network in a headless application, driven through a real extension context.
class Network {
 public:
  // At the default 160 dpi one unit of an ad's size is one pixel. The text renderer is optional;
  // the label test is the one that passes it.
  explicit Network(std::string server, double dpi = 160, int width = 640, int height = 960,
                   platform::text::TextRenderer* text = nullptr)
      : _host(width, height) {
    _game = std::make_shared<platform::scene::Quad>(width, height, kGame);
    _host.stage().addChild(_game);
    platform::native::DeviceFacts device;
    device.dpi = dpi;
    // The extension must be registered before createContext() can find it by its id. The registry
    // is shared by the whole process, so two Network objects should not be alive at once.
    extensions::registerTestAdNetwork(
        {_host.app(), _http, _links, _host.alerts(), device, std::move(server), "ZIVODI_DADIZAR_UVODE", text});
    _context = ExtensionRegistry::createContext(TestAdNetwork::EXTENSION_ID);
    EXPECT_TRUE(_context);
    // Code and level are joined by a space, so tests look for strings such as "banner_onReceivedAd
    // 0_0".
    _context->addStatusListener(
        [this](const std::string& code, const std::string& level) { _notices.push_back(code + " " + level); });
  }
  ~Network() {
    // The context is closed and released before the extension is unregistered. All this runs in
    // the destructor's body, while the host, HTTP client and link opener handed to the extension
    // still exist.
    _context->dispose();
    _context.reset();
    ExtensionRegistry::remove(TestAdNetwork::EXTENSION_ID);
  }

  platform::testing::TestHost& host() { return _host; }
  platform::native::RecordingLinkOpener& links() { return _links; }
  platform::scene::Quad& game() { return *_game; }
  const std::vector<std::string>& notices() const { return _notices; }

  // A function that is unknown or fails on the native side shows up here as a null value, not as
  // an exception.
  json call(const std::string& function, std::vector<json> args = {}) { return _context->call(function, args); }

  void pump() {
    // HTTP and link results come in first, so the notices they cause can go out through the
    // registry in the same turn. The application takes its own turn last.
    _http.poll();
    _links.poll();
    ExtensionRegistry::poll();
    _host.pump();
  }
  // Pumps until `notice` ("code level") has arrived `count` times in all; false after 10 s.
  bool waitFor(const std::string& notice, int count = 1) {
    // The server is a separate process working in real time, so this deadline uses the steady
    // clock. host().advance() does not shorten the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      pump();
      // The whole string has to match: waiting for "banner_onFailedToReceiveAd 0_0" would not
      // accept "banner_onFailedToReceiveAd 0_0_2".
      if (std::count(_notices.begin(), _notices.end(), notice) >= count) return true;
      _http.waitForActivity(10);
    }
    return false;
  }
  // A few turns with nothing to wait for, for what must not happen.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      pump();
      _http.waitForActivity(5);
    }
  }
  bool saw(const std::string& notice) const {
    return std::find(_notices.begin(), _notices.end(), notice) != _notices.end();
  }
  int count(const std::string& prefix) const {
    // Only a match at position 0 counts. "banner_" therefore covers every banner outcome, and
    // "interstitial_onPresentScreen" covers that event for all ids.
    return static_cast<int>(
        std::count_if(_notices.begin(), _notices.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
  }

  // The stage's centre of the close control of a full-screen ad.
  void tapClose() {
    // Asks the view itself where its close control lies, so the tap follows the control if the
    // layout changes.
    const auto area =
        extensions::ads::FullscreenView::closeArea(_host.stage().stageWidth(), _host.stage().stageHeight(), 1);
    _host.tap(area.x + area.width / 2, area.y + area.height / 2);
  }

 private:
  platform::testing::TestHost _host;
  std::shared_ptr<platform::scene::Quad> _game;
  platform::net::HttpClient _http;
  platform::native::RecordingLinkOpener _links;
  std::shared_ptr<platform::native::ExtensionContext> _context;
  std::vector<std::string> _notices;
};

// Makes a JSON list even of a single name or of none. A bare string in its place is refused by
// createBanner, as the vocabulary test shows.
json units(std::vector<std::string> names) { return json(names); }

}  // namespace

// ---- banners ----

struct SizeRow {
  const char* sizeName;
  double dpi;
  int stageWidth;
  int width, height;  // pixels
};
// GoogleTest finds this overload through the namespace of the row type and uses it to print the
// parameter in its messages.
void PrintTo(const SizeRow& row, std::ostream* out) { *out << row.sizeName << "@" << row.dpi; }

class BannerSizeTest : public ::testing::TestWithParam<SizeRow> {};

TEST_P(BannerSizeTest, IsDrawnAtBottomCenterAtItsPixelSizeAndMovesByItsOffsets) {
  const SizeRow row = GetParam();
  MakerServerProcess server;
  Network network(server.url(), row.dpi, row.stageWidth, 960);
  // The returned id, 0 for the first banner, is the first argument of the calls that follow.
  EXPECT_EQ(network.call("createBanner", {units({kUnit}), row.sizeName, 0}), json(0));
  network.call("setBannerEnabled", {0, true});
  network.call("setPosition", {0, "bottomCenter"});
  ASSERT_TRUE(network.waitFor("banner_onReceivedAd 0_0")) << ::testing::PrintToString(network.notices());

  const auto frame = network.host().frame();
  const auto area = drawnArea(frame);
  EXPECT_NEAR(area.width, row.width, 1);
  EXPECT_NEAR(area.height, row.height, 1);
  EXPECT_NEAR(area.x, (row.stageWidth - row.width) / 2.0, 1);
  EXPECT_NEAR(area.bottom(), 960, 1);
  // Scaled pictures blend at sharp edges: a few samples may miss; another picture misses most.
  EXPECT_LE(mismatchesWith(frame, pictureNamed(lastPictureName(server)), area), 3);
  // The counter-check: a wrong picture has to miss more than 10 of the 27 samples, which proves
  // that the sampling can tell pictures apart.
  EXPECT_GT(mismatchesWith(frame, pictureNamed("pebble-path-mrect"), area), 10);

  // Positive x moves the banner right and negative y moves it up, so (10, -20) adds 10 to the left
  // edge and takes 20 off the top.
  network.call("setOffset", {0, 10, -20});
  const auto moved = drawnArea(network.host().frame());
  EXPECT_NEAR(moved.x, area.x + 10, 1);
  EXPECT_NEAR(moved.y, area.y - 20, 1);
  EXPECT_NEAR(moved.width, area.width, 1);

  // The offset goes back to zero so that the corner position is measured without it.
  network.call("setOffset", {0, 0, 0});
  network.call("setPosition", {0, "topRight"});
  const auto corner = drawnArea(network.host().frame());
  EXPECT_NEAR(corner.right(), row.stageWidth, 1);
  EXPECT_NEAR(corner.y, 0, 1);
  EXPECT_NEAR(corner.height, row.height, 1);
}

// The pixel size is the nominal size times dpi / 160: a 320 by 50 banner at 240 dpi becomes 480 by
// 75. The leaderboard gets a wider stage because its 728 pixels would not fit into 640.
INSTANTIATE_TEST_SUITE_P(Sizes, BannerSizeTest,
                         ::testing::Values(SizeRow{"banner", 160, 640, 320, 50}, SizeRow{"banner", 240, 640, 480, 75},
                                           SizeRow{"iabBanner", 160, 640, 468, 60},
                                           SizeRow{"iabLeaderboard", 160, 800, 728, 90}));

TEST(TestAdNetworkBanner, CarriesATestAdLabelInItsTopLeftCorner) {
  MakerServerProcess server;
  platform::text::TextRenderer text;
  Network network(server.url(), 160, 640, 960, &text);
  network.call("createBanner", {units({kUnit}), "banner", 0});
  ASSERT_TRUE(network.waitFor("banner_onReceivedAd 0_0"));
  const auto frame = network.host().frame();
  const auto area = drawnArea(frame);
  const auto picture = pictureNamed(lastPictureName(server));
  // White letters on a dark plate, where the picture has neither.
  int light = 0, dark = 0, differ = 0;
  // Looks at the 40 by 14 pixels in the corner, 560 in all. At 160 dpi the banner is not scaled,
  // so frame and picture are compared pixel by pixel.
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 40; ++x) {
      const auto* seen = frame.at(int(area.x) + x, int(area.y) + y);
      if (seen[0] > 200 && seen[1] > 200 && seen[2] > 200) ++light;
      if (seen[0] < 90 && seen[1] < 90 && seen[2] < 90) ++dark;
      if (!sameColor(seen, picture.at(x, y), 24)) ++differ;
    }
  }
  EXPECT_GT(light, 10);
  EXPECT_GT(dark, 100);
  EXPECT_GT(differ, 100);
}

TEST(TestAdNetworkBanner, DisabledItIsHiddenButStaysLoaded) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createBanner", {units({kUnit}), "banner", 0});
  ASSERT_TRUE(network.waitFor("banner_onReceivedAd 0_0"));
  // Nothing has enabled the banner up to here: a banner is visible from the start, while a medium
  // rectangle has to be enabled first.
  const auto shown = drawnArea(network.host().frame());
  ASSERT_FALSE(shown.isEmpty());
  const int asked = creativeRequests(server);

  network.call("setBannerEnabled", {0, false});
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());
  network.call("setBannerEnabled", {0, true});
  // Gives an unwanted request time to reach the server before the count is compared.
  network.settle();
  const auto again = drawnArea(network.host().frame());
  EXPECT_EQ(again.x, shown.x);
  EXPECT_EQ(again.width, shown.width);
  EXPECT_EQ(creativeRequests(server), asked) << "shown again without a new request";
}

TEST(TestAdNetworkBanner, ARefreshShowsTheNextAdAndAFailedOneKeepsTheLastOnScreen) {
  MakerServerProcess server;
  Network network(server.url());
  // The refresh interval is in milliseconds, while advance() below takes seconds: 30000 is due
  // after advance(30).
  network.call("createBanner", {units({kUnit}), "banner", 30000});
  ASSERT_TRUE(network.waitFor("banner_onReceivedAd 0_0"));
  const auto first = network.host().frame();
  const std::string firstName = lastPictureName(server);
  const auto area = drawnArea(first);

  // The first ad is already loaded, so the fault hits the refresh and not the first request.
  server.setFault("creative", "status:500");
  network.host().advance(30);
  ASSERT_TRUE(network.waitFor("banner_onFailedToReceiveAd 0_0_2"));
  const auto failed = network.host().frame();
  EXPECT_EQ(mismatchesWith(failed, pictureNamed(firstName), area), 0) << "the last ad stays";

  // In the background the interval passes without a request.
  server.clearFaults();
  const int asked = creativeRequests(server);
  network.host().sendToBackground();
  // 65 seconds would be enough for two refreshes if the interval kept running in the background.
  network.host().advance(65);
  network.settle();
  EXPECT_EQ(creativeRequests(server), asked);
  network.host().bringToForeground();

  network.host().advance(30);
  // The count includes the first load, so the second notice is the one from this refresh.
  ASSERT_TRUE(network.waitFor("banner_onReceivedAd 0_0", 2));
  const std::string secondName = lastPictureName(server);
  EXPECT_NE(secondName, firstName) << "the server rotates its house ads";
  // Reuses the area measured on the first frame, so this also checks that the new ad took the same
  // place.
  EXPECT_EQ(mismatchesWith(network.host().frame(), pictureNamed(secondName), area), 0);
}

TEST(TestAdNetworkBanner, ATapOpensTheAdsPageAndReportsLeavingTheApplication) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createBanner", {units({kUnit}), "banner", 0});
  ASSERT_TRUE(network.waitFor("banner_onReceivedAd 0_0"));
  const auto area = drawnArea(network.host().frame());
  // The listener keeps its own shared pointer to the counter, so the counter lives as long as
  // either of them needs it.
  auto gameTouches = std::make_shared<int>(0);
  network.game().addEventListener(platform::scene::events::TOUCH,
                                  [gameTouches](platform::scene::Event&) { ++*gameTouches; });

  network.host().tap(area.x + area.width / 2, area.y + area.height / 2);
  ASSERT_TRUE(network.waitFor("banner_onLeaveApplication 0_0"));
  EXPECT_EQ(network.links().opened(), std::vector<std::string>{linkOf(lastPictureName(server))});
  EXPECT_EQ(*gameTouches, 0) << "the game never sees a touch on the ad";

  // 30 pixels above the banner's top edge the touch belongs to the game. The check asks for more
  // than zero, so it does not depend on how many touch events a tap makes.
  network.host().tap(area.x + area.width / 2, area.y - 30);
  EXPECT_GT(*gameTouches, 0) << "a touch beside the ad is the game's";
  EXPECT_EQ(network.links().opened().size(), 1u);
}

TEST(TestAdNetworkBanner, HidesWhileTheGamesAlertIsOpen) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createBanner", {units({kUnit}), "banner", 0});
  ASSERT_TRUE(network.waitFor("banner_onReceivedAd 0_0"));
  // Uses the host's alerts, the same object the network was given at registration, which is how
  // the network can know that one is open.
  network.host().alerts().show("Sudoku", "Continue?", {"Continue", "New Game"}, [](int) {});
  network.pump();
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());
  network.host().answerAlert(0);
  network.pump();
  EXPECT_FALSE(drawnArea(network.host().frame()).isEmpty());
}

// ---- outcomes of a request ----

struct OutcomeRow {
  // Also becomes the last part of the test's name, so it has to be unique and made of characters
  // GoogleTest accepts there.
  std::string name;
  std::string fault;  // "ROUTE=MODE" or empty
  // Tried in this order: a unit without an ad passes the request on to the next one.
  std::vector<std::string> units;
  std::string notice;
};
void PrintTo(const OutcomeRow& row, std::ostream* out) { *out << row.name; }

class RequestOutcomeTest : public ::testing::TestWithParam<OutcomeRow> {};

TEST_P(RequestOutcomeTest, BecomesTheNoticeOfARealNetwork) {
  const OutcomeRow& row = GetParam();
  MakerServerProcess::Options options;
  // The fault is set before the server starts, so even the first request meets it.
  if (!row.fault.empty()) options.faults = {row.fault};
  MakerServerProcess server(options);
  Network network(server.url());
  network.call("createBanner", {units(row.units), "banner", 0});
  ASSERT_TRUE(network.waitFor(row.notice)) << ::testing::PrintToString(network.notices());
  network.settle();
  // Counts every banner notice, so it catches a second answer as well as a first unit's missing
  // fill being reported although the next unit had an ad.
  EXPECT_EQ(network.count("banner_"), 1) << "one answer per request: " << ::testing::PrintToString(network.notices());
  if (row.notice.find("onReceivedAd") == std::string::npos) {
    EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());
  }
}

// The last number of a failure notice tells the kinds apart: 2 for server errors and broken
// connections, 1 for a refused request or an invalid unit, 0 for an answer that cannot be read. A
// 404 counts as no fill, not as a failure.
INSTANTIATE_TEST_SUITE_P(
    Server, RequestOutcomeTest,
    ::testing::Values(
        OutcomeRow{"ServerError", "creative=status:500", {kUnit}, "banner_onFailedToReceiveAd 0_0_2"},
        OutcomeRow{"ClosedConnection", "creative=close", {kUnit}, "banner_onFailedToReceiveAd 0_0_2"},
        OutcomeRow{"CutBody", "creative=cut", {kUnit}, "banner_onFailedToReceiveAd 0_0_2"},
        OutcomeRow{"Garbage", "creative=garbage", {kUnit}, "banner_onFailedToReceiveAd 0_0_0"},
        OutcomeRow{"Refused", "creative=status:403", {kUnit}, "banner_onFailedToReceiveAd 0_0_1"},
        OutcomeRow{"NotFound", "creative=status:404", {kUnit}, "banner_onNoFill 0_0"},
        OutcomeRow{"PictureGarbage", "adimage=garbage", {kUnit}, "banner_onFailedToReceiveAd 0_0_0"},
        OutcomeRow{"PictureServerError", "adimage=status:503", {kUnit}, "banner_onFailedToReceiveAd 0_0_2"},
        OutcomeRow{"InvalidUnit", "", {"no spaces allowed"}, "banner_onFailedToReceiveAd 0_0_1"},
        OutcomeRow{"UnitWithoutFill", "", {kNoFillUnit}, "banner_onNoFill 0_0"},
        OutcomeRow{"NextUnitAfterNoFill", "", {kNoFillUnit, kUnit}, "banner_onReceivedAd 0_0"},
        OutcomeRow{"NoUnits", "", {}, "banner_onNoFill 0_0"}),
    [](const auto& row) { return row.param.name; });

struct KindRow {
  std::string create;
  std::vector<json> args;
  // The prefix of the notices. It cannot be derived from the function's name: createMediumRect
  // reports as "mediumRectAd".
  std::string origin;
};
void PrintTo(const KindRow& row, std::ostream* out) { *out << row.create; }

class NoServerTest : public ::testing::TestWithParam<KindRow> {};

TEST_P(NoServerTest, EveryKindOfAdHasNoFill) {
  const KindRow& row = GetParam();
  Network network("");
  EXPECT_EQ(network.call(row.create, row.args), json(0));
  EXPECT_EQ(network.call(row.create, row.args), json(1));
  // Waits for the second ad only. The first one's notice must already be there by then, so the
  // order of the answers is checked as well.
  ASSERT_TRUE(network.waitFor(row.origin + "_onNoFill 1_0"));
  EXPECT_TRUE(network.saw(row.origin + "_onNoFill 0_0"));
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoServerTest,
    ::testing::Values(KindRow{"createBanner", {units({kUnit}), "banner", 60000}, "banner"},
                      KindRow{"createInterstitial", {units({kUnit}), "eventCount", 1, "A"}, "interstitial"},
                      KindRow{"createFullscreenAd", {units({kUnit}), "timeInterval", 1000, true, "B"}, "fullscreenAd"},
                      KindRow{"createMediumRect", {units({kUnit})}, "mediumRectAd"}));

TEST(TestAdNetworkVocabulary, IdsCountPerKindAndBadCallsFailWithoutHarm) {
  Network network("");
  // Each kind has its own counter, so the first medium rectangle is 0 as well, and the second
  // banner is 1.
  EXPECT_EQ(network.call("createBanner", {units({kUnit}), "banner", 0}), json(0));
  EXPECT_EQ(network.call("createMediumRect", {units({kUnit})}), json(0));
  EXPECT_EQ(network.call("createBanner", {units({kUnit}), "iabBanner", 0}), json(1));
  network.call("destroyBanner", {0});
  EXPECT_EQ(network.call("createBanner", {units({kUnit}), "banner", 0}), json(2)) << "ids are never reused";
  EXPECT_EQ(network.call("createInterstitial", {units({kUnit}), "eventCount", 2, ""}), json(0));

  // Each of these fails inside the native side; the bridge answers null.
  const std::vector<std::pair<std::string, std::vector<json>>> bad{
      {"setBannerEnabled", {0, true}},                // destroyed
      {"setBannerEnabled", {7, true}},                // never made
      {"setPosition", {1, "upperLeft"}},              // no such anchor
      {"setOffset", {1, "ten", 0}},                   // not a number
      {"createBanner", {kUnit, "banner", 0}},         // units not a list
      {"createBanner", {units({kUnit}), "huge", 0}},  // no such size
      {"createInterstitial", {units({kUnit}), "sometimes", 2, ""}},
      {"showFullscreenAd", {0}},  // no full-screen ad yet
      {"logPrint", {true}},
  };
  // The list mixes ids that are gone or were never given out, values of the wrong type and unknown
  // names. Each call has to come back as null, and the network has to stay usable for the calls
  // below.
  for (const auto& [function, args] : bad) {
    EXPECT_TRUE(network.call(function, args).is_null()) << function;
  }
  EXPECT_TRUE(network.call("noSuchFunction", {}).is_null());
  // Banner 1 was the target of two of the bad calls and still answers.
  EXPECT_EQ(network.call("setPosition", {1, "topLeft"}), json(true)) << "a good call is answered";
  // The two createBanner calls that failed used up no id: after banner 2 comes 3.
  EXPECT_EQ(network.call("createBanner", {units({kUnit}), "banner", 0}), json(3)) << "the network carries on";
  EXPECT_EQ(network.call("createFullscreenAd", {units({kUnit}), "eventCount", 2, false, ""}), json(0));
}

TEST(TestAdNetworkVocabulary, LogPrintWritesALineWhenForcedOrWhileLoggingIsOn) {
  Network network("");
  platform::testing::LogCapture log;
  // The first argument forces the line out. Here it is false and logging has not been switched on,
  // so nothing may be written.
  network.call("logPrint", {false, "AS:SmartAds", "quiet"});
  network.call("logPrint", {true, "AS:SmartAds", "version 1"});
  // From here on an unforced line is written too.
  network.call("setLogEnabled", {true});
  network.call("logPrint", {false, "AS:SmartAds", "loud"});
  EXPECT_FALSE(log.contains("quiet"));
  EXPECT_TRUE(log.has("[AS:SmartAds] version 1"));
  EXPECT_TRUE(log.has("[AS:SmartAds] loud"));
}

// ---- medium rectangles ----

TEST(TestAdNetworkMediumRect, LoadsInTheBackgroundAndShowsOnlyWhileEnabled) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createMediumRect", {units({kUnit})});
  network.call("setPositionForMediumRect", {0, "middleCenter"});
  // The ad loads although it has not been enabled; the empty frame below shows that loading alone
  // does not put it on screen.
  ASSERT_TRUE(network.waitFor("mediumRectAd_onReceivedAd 0_0"));
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());

  network.call("setMediumRectEnabled", {0, true});
  const auto frame = network.host().frame();
  const auto area = drawnArea(frame);
  // Centred on the 640 by 960 stage, the 300 by 250 ad starts at x = 170 and y = 355.
  EXPECT_NEAR(area.x, (640 - 300) / 2.0, 1);
  EXPECT_NEAR(area.y, (960 - 250) / 2.0, 1);
  EXPECT_NEAR(area.width, 300, 1);
  EXPECT_NEAR(area.height, 250, 1);
  EXPECT_EQ(mismatchesWith(frame, pictureNamed(lastPictureName(server)), area), 0);

  network.call("setMediumRectEnabled", {0, false});
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());
}

// ---- full-screen ads ----

TEST(TestAdNetworkFullscreen, AnInterstitialCoversTheGameUntilItsCloseControlIsTapped) {
  MakerServerProcess server;
  Network network(server.url());
  auto gameTouches = std::make_shared<int>(0);
  network.game().addEventListener(platform::scene::events::TOUCH,
                                  [gameTouches](platform::scene::Event&) { ++*gameTouches; });
  // 2147483647 is the largest signed 32-bit value. With so many events required, the ad cannot
  // come up through its event count, and only showInterstitial presents it.
  network.call("createInterstitial", {units({kUnit}), "eventCount", 2147483647, "SINGLE_PLAYER_FULL_MATCHSTART"});
  ASSERT_TRUE(network.waitFor("interstitial_onReceivedAd 0_0"));
  // The notice that the ad is loaded could be followed by an unwanted presentation, so a few more
  // turns pass before the check.
  network.settle();
  EXPECT_FALSE(network.saw("interstitial_onPresentScreen 0_0")) << "loaded, not shown";
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());

  network.call("showInterstitial", {0});
  ASSERT_TRUE(network.waitFor("interstitial_onPresentScreen 0_0"));
  EXPECT_TRUE(network.host().app().nativeLayer().holdsScreen());
  const auto frame = network.host().frame();
  // The creative fills the whole stage, so the samples are spread over all of it.
  EXPECT_EQ(mismatchesWith(frame, pictureNamed(lastPictureName(server)), {0, 0, 640, 960}), 0);
  const auto close = extensions::ads::FullscreenView::closeArea(640, 960, 1);
  EXPECT_GE(close.width, 44);
  EXPECT_GT(close.x, 320) << "top right";
  EXPECT_LT(close.y, 100);

  network.host().tap(320, 600);  // on the picture: its page, not the game
  ASSERT_TRUE(network.waitFor("interstitial_onLeaveApplication 0_0"));
  EXPECT_EQ(*gameTouches, 0);
  // Opening the ad's page does not close the ad; that takes the close control.
  EXPECT_FALSE(network.saw("interstitial_onDismissScreen 0_0"));

  network.tapClose();
  ASSERT_TRUE(network.waitFor("interstitial_onDismissScreen 0_0"));
  EXPECT_EQ(*gameTouches, 0);
  EXPECT_FALSE(network.host().app().nativeLayer().holdsScreen());
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());
  // The next exhibition gets a new creative.
  EXPECT_TRUE(network.waitFor("interstitial_onReceivedAd 0_0", 2));
}

TEST(TestAdNetworkFullscreen, TheBackKeyClosesItAndTheGameNeverSeesThatKey) {
  MakerServerProcess server;
  Network network(server.url());
  std::vector<platform::app::Key> gameKeys;
  // Listens on the application, where a game would hear its keys, to show that the ad takes the
  // key first.
  network.host().app().addEventListener(platform::app::KeyboardEvent::KEY_DOWN, [&](platform::scene::Event& e) {
    gameKeys.push_back(static_cast<platform::app::KeyboardEvent&>(e).key());
  });
  network.call("createInterstitial", {units({kUnit}), "eventCount", 1, ""});
  // Called without waiting for the load; the ad appears once it is ready.
  network.call("showInterstitial", {0});
  ASSERT_TRUE(network.waitFor("interstitial_onPresentScreen 0_0"));
  EXPECT_TRUE(network.host().pressKey(platform::app::Key::Back));
  ASSERT_TRUE(network.waitFor("interstitial_onDismissScreen 0_0"));
  EXPECT_TRUE(gameKeys.empty());
  // The key was used up by closing the ad and did not also ask the application to quit.
  EXPECT_FALSE(network.host().app().quitRequested());

  network.host().pressKey(platform::app::Key::Back);
  EXPECT_EQ(gameKeys, std::vector<platform::app::Key>{platform::app::Key::Back}) << "no ad up: the game's key";
}

struct PlacementRow {
  bool stretched;
  bool pictureAbove;  // the picture reaches 200 pixels above the stage's centre
};
void PrintTo(const PlacementRow& row, std::ostream* out) { *out << (row.stretched ? "stretched" : "centred"); }

class FullscreenPlacementTest : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(FullscreenPlacementTest, A300By250AdIsCentredOrStretchedOverTheStage) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createFullscreenAd", {units({kUnit}), "eventCount", 1, GetParam().stretched, "IN_GAME"});
  ASSERT_TRUE(network.waitFor("fullscreenAd_onReceivedAd 0_0"));
  // With an event count of 1, the first registered event is enough to present the ad that has just
  // loaded.
  network.call("registerEventAndTryToShowFullscreenAd", {0});
  ASSERT_TRUE(network.waitFor("fullscreenAd_onPresentScreen 0_0"));
  const auto frame = network.host().frame();
  const auto picture = pictureNamed(lastPictureName(server));
  // Stretched, the ad takes the full width of 640 and keeps its proportions: 640 * 250 / 300 is
  // about 533 high, so it starts near y = 213. Otherwise it keeps its 300 by 250 pixels around the
  // centre.
  const platform::Rect area = GetParam().stretched
                                  ? platform::Rect{0, 480 - 640 * 250 / 300.0 / 2, 640, 640 * 250 / 300.0}
                                  : platform::Rect{170, 355, 300, 250};
  EXPECT_EQ(mismatchesWith(frame, picture, area), 0);
  // Above the picture, the backdrop hides the game.
  const auto* above = frame.at(320, 480 - 200);
  // The point is at y = 280. The stretched picture covers it, but the centred one starts only at
  // 355, so the dark backdrop shows there. The game's magenta would give 0xFF in both channels.
  if (!GetParam().pictureAbove) {
    EXPECT_LT(above[0], 0x40);
    EXPECT_LT(above[2], 0x40);
  }
  // The corner lies outside the picture in both shapes, so the backdrop has to reach the edges of
  // the stage.
  EXPECT_FALSE(isGame(frame, 5, 5));
}

INSTANTIATE_TEST_SUITE_P(Shapes, FullscreenPlacementTest,
                         ::testing::Values(PlacementRow{false, false}, PlacementRow{true, true}));

TEST(TestAdNetworkFullscreen, AnEventCountShowsItEveryThatManyEvents) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createInterstitial", {units({kUnit}), "eventCount", 3, ""});
  ASSERT_TRUE(network.waitFor("interstitial_onReceivedAd 0_0"));
  // Two events must not be enough and the third presents the ad. The second round shows that the
  // count starts again after each presentation.
  for (int round = 1; round <= 2; ++round) {
    network.call("registerEventAndTryToShow", {0});
    network.call("registerEventAndTryToShow", {0});
    network.settle();
    EXPECT_EQ(network.count("interstitial_onPresentScreen"), round - 1);
    network.call("registerEventAndTryToShow", {0});
    ASSERT_TRUE(network.waitFor("interstitial_onPresentScreen 0_0", round));
    network.tapClose();
    // The next round can present an ad only when the new creative is in. The first load counts
    // too, so round 1 waits for the second notice.
    ASSERT_TRUE(network.waitFor("interstitial_onReceivedAd 0_0", round + 1));
  }
  // The new count applies to the ad that already exists: one event now does what took three
  // before.
  network.call("setExhibitionEventCount", {0, 1});
  network.call("registerEventAndTryToShow", {0});
  EXPECT_TRUE(network.waitFor("interstitial_onPresentScreen 0_0", 3));
}

TEST(TestAdNetworkFullscreen, ATimeIntervalShowsItByItselfOnlyWhileNothingPausesIt) {
  MakerServerProcess server;
  Network network(server.url());
  auto& host = network.host();
  network.call("createFullscreenAd", {units({kUnit}), "timeInterval", 60000, true, ""});
  ASSERT_TRUE(network.waitFor("fullscreenAd_onReceivedAd 0_0"));
  // One second short of the 60000 ms interval; the next step of 1.5 seconds takes it to 60.5.
  host.advance(59);
  network.settle();
  EXPECT_EQ(network.count("fullscreenAd_onPresentScreen"), 0);
  host.advance(1.5);
  ASSERT_TRUE(network.waitFor("fullscreenAd_onPresentScreen 0_0"));
  // While it is up the interval does not run.
  host.advance(120);
  network.tapClose();
  ASSERT_TRUE(network.waitFor("fullscreenAd_onDismissScreen 0_0"));
  ASSERT_TRUE(network.waitFor("fullscreenAd_onReceivedAd 0_0", 2));

  // 30 s run, then the global pause, the ad's own pause and the background each hold it.
  host.advance(30);
  // Each of the three holds lasts 100 seconds, longer than the whole interval. If any of them
  // counted, the ad would appear a second time.
  network.call("pause");
  host.advance(100);
  network.call("resume");
  network.call("pauseFullscreenAd", {0});
  host.advance(100);
  network.call("resumeFullscreenAd", {0});
  host.sendToBackground();
  host.advance(100);
  host.bringToForeground();
  network.settle();
  EXPECT_EQ(network.count("fullscreenAd_onPresentScreen"), 1);
  // 30 seconds before the holds and 29 now make 59, still short of 60. The last 1.5 seconds
  // complete the interval.
  host.advance(29);
  network.settle();
  EXPECT_EQ(network.count("fullscreenAd_onPresentScreen"), 1);
  host.advance(1.5);
  EXPECT_TRUE(network.waitFor("fullscreenAd_onPresentScreen 0_0", 2));
}

TEST(TestAdNetworkFullscreen, NoneAppearsWhileTheGamesAlertIsOpen) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createInterstitial", {units({kUnit}), "eventCount", 1, ""});
  ASSERT_TRUE(network.waitFor("interstitial_onReceivedAd 0_0"));
  network.host().alerts().show("Sudoku", "Continue?", {"Continue", "New Game"}, [](int) {});
  // The request is kept, not dropped: once the alert is answered the ad appears without a second
  // call.
  network.call("showInterstitial", {0});
  network.settle();
  EXPECT_FALSE(network.saw("interstitial_onPresentScreen 0_0"));
  EXPECT_FALSE(network.host().app().nativeLayer().holdsScreen());
  EXPECT_TRUE(drawnArea(network.host().frame()).isEmpty());

  network.host().answerAlert(1);
  EXPECT_TRUE(network.waitFor("interstitial_onPresentScreen 0_0"));
}

TEST(TestAdNetworkFullscreen, ShownBeforeItLoadedItAppearsWhenReadyOrReportsNoFill) {
  MakerServerProcess server;
  Network network(server.url());
  network.call("createInterstitial", {units({kUnit}), "eventCount", 1, ""});
  network.call("showInterstitial", {0});
  ASSERT_TRUE(network.waitFor("interstitial_onPresentScreen 0_0"));
  // Both searches run over the same vector, because notices() returns a reference, so their
  // positions can be compared. A missing load notice would be found at the end and fail the check.
  EXPECT_LT(std::find(network.notices().begin(), network.notices().end(), "interstitial_onReceivedAd 0_0"),
            std::find(network.notices().begin(), network.notices().end(), "interstitial_onPresentScreen 0_0"));

  network.call("createInterstitial", {units({kNoFillUnit}), "eventCount", 1, ""});
  network.call("showInterstitial", {1});
  ASSERT_TRUE(network.waitFor("interstitial_onNoFill 1_0"));
  // The first interstitial still covers the screen here. Closing it frees the screen, so the
  // second one has every chance to appear and must still stay away.
  network.tapClose();
  network.settle();
  EXPECT_FALSE(network.saw("interstitial_onPresentScreen 1_0"));
}

// ---- links a hostile server might send ----

class HostileLinkTest : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileLinkTest, IsNeverOpened) {
  // Real picture bytes, so the ad loads and can be tapped; only its link is out of the ordinary.
  std::ifstream in(adsFolder() / "lantern-words-banner.png", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string png = bytes.str();
  const std::string link = GetParam();
  // The maker's server only hands out https links; a server that does not is played here.
  httplib::Server hostile;
  // The handler captures the port by reference. It is filled in by bind_to_any_port before the
  // server starts to listen, so the picture's address is complete when the first creative goes
  // out.
  int port = 0;
  hostile.Get("/site/mobile/ads/creative", [&](const httplib::Request&, httplib::Response& res) {
    const json creative = {{"id", "x"},
                           {"format", "banner"},
                           {"image", "http://127.0.0.1:" + std::to_string(port) + "/picture.png"},
                           {"link", link}};
    res.set_content(creative.dump(), "application/json");
  });
  hostile.Get("/picture.png",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  port = hostile.bind_to_any_port("127.0.0.1");
  // listen_after_bind() blocks until the server is stopped, so it needs a thread of its own.
  std::thread serving([&] { hostile.listen_after_bind(); });

  {
    // The inner scope ends the network while the server is still running.
    Network network("http://127.0.0.1:" + std::to_string(port));
    network.call("createBanner", {units({kUnit}), "banner", 0});
    EXPECT_TRUE(network.waitFor("banner_onReceivedAd 0_0"));
    const auto area = drawnArea(network.host().frame());
    ASSERT_FALSE(area.isEmpty());
    network.host().tap(area.x + area.width / 2, area.y + area.height / 2);
    // Leaves time for a link that should not open to show up in the opener or in the notices.
    network.settle();
    EXPECT_TRUE(network.links().opened().empty());
    EXPECT_FALSE(network.saw("banner_onLeaveApplication 0_0"));
  }
  // stop() makes listen_after_bind() return; without it join() would wait forever.
  hostile.stop();
  serving.join();
}

// The https entry contains a line break: the right scheme alone is not enough for a link to be
// opened.
INSTANTIATE_TEST_SUITE_P(Links, HostileLinkTest,
                         ::testing::Values("javascript:alert(1)", "file:///etc/passwd", "market://details?id=x",
                                           "https://example.com/\nsecond-line", ""));
