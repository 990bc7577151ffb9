#include <deque>
#include <stdexcept>

#include "ServiceTest.h"
#include "extensions/analytics/AnalyticsExtension.h"
#include "platform/native/ExtensionContext.h"

using mobile::analytics::AnalyticsController;
using platform::native::ExtensionRegistry;

namespace {

// Plays back a fixed list of draws in order. The list must hold at least as many draws as will be
// taken, since next() does not check for an empty queue.
class FixedSource final : public platform::UniformSource {
 public:
  explicit FixedSource(std::deque<double> draws) : _draws(std::move(draws)) {}
  double next() override {
    const double draw = _draws.front();
    _draws.pop_front();
    return draw;
  }

 private:
  std::deque<double> _draws;
};

// A web-analytics native side that says it is there and then fails every call.
class FailingAnalytics final : public platform::native::NativeExtension {
 public:
  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>&,
                                       platform::native::ExtensionContext&) override {
    // Answering true here gets init past its support check, so the failures hit the calls that
    // follow it.
    if (function == "isSupported") return nlohmann::json(true);
    throw std::runtime_error("the service is down");
  }
};

constexpr const char* kPropertyId = "UA-12345678-1";

class AnalyticsControllerTest : public services_test::ServiceTest {
 protected:
  // Registers the recorder, starts the controller and then clears the hits, because init itself
  // sends a screen view that would otherwise be counted in the test. The function returns void
  // because ASSERT_TRUE needs that; a failed assertion leaves this helper only, not the calling
  // test.
  void startWithStandIn() {
    hits = extensions::registerAnalyticsExtension();
    AnalyticsController::init(kPropertyId, "SUDOKU", "1.4.0");
    ASSERT_TRUE(AnalyticsController::supprted);
    hits->clear();
  }

  // Null until a test registers the extension. It is shared with the extension side, so hits can
  // be read after the controller has sent them.
  std::shared_ptr<extensions::HitRecorder> hits;
};

}  // namespace

// Skips startWithStandIn, which would clear the very hit this test is about. Comparing the whole
// object also shows that no further fields are sent.
TEST_F(AnalyticsControllerTest, InitSendsTheInitScreenViewWithNameAndVersion) {
  hits = extensions::registerAnalyticsExtension();
  AnalyticsController::init(kPropertyId, "SUDOKU", "1.4.0");

  EXPECT_TRUE(AnalyticsController::supprted);
  ASSERT_EQ(hits->hits().size(), 1u);
  EXPECT_EQ(hits->hits()[0], (nlohmann::json{{"type", "screenview"},
                                             {"trackingId", kPropertyId},
                                             {"appName", "SUDOKU"},
                                             {"appVersion", "1.4.0"},
                                             {"screenName", "init"}}));
  // The stand-in shows what it was sent, for whoever reads the debug log.
  EXPECT_EQ(linesOf("Analytics").size(), 1u);
  EXPECT_NE(linesOf("Analytics")[0].find("\"screenName\":\"init\""), std::string::npos);
}

// Support is settled once in init. All five kinds of report are tried after the late registration,
// and the recorder must stay empty.
TEST_F(AnalyticsControllerTest, WithoutTheExtensionNothingIsSentAndNothingFails) {
  AnalyticsController::init(kPropertyId, "SUDOKU", "1.4.0");
  EXPECT_FALSE(AnalyticsController::supprted);

  // The extension turning up later does not wake a facade that started without it.
  hits = extensions::registerAnalyticsExtension();
  AnalyticsController::screenTracker("level: 1 Game Mode: 3");
  AnalyticsController::eventTracker("tap", "lobby", 5, "invite");
  AnalyticsController::timingTracker("load", 120);
  AnalyticsController::transactionTracker("sku", "hints", "shop", 0.99, 1);
  AnalyticsController::bugTracker("crash", "in lobby", true);
  EXPECT_TRUE(hits->hits().empty());
}

// The extension is registered here, so the missing id alone keeps supprted false and even the init
// screen view from being sent.
TEST_F(AnalyticsControllerTest, WithoutAPropertyIdTheExtensionIsLeftAlone) {
  hits = extensions::registerAnalyticsExtension();
  AnalyticsController::init(std::nullopt, "SUDOKU", "1.4.0");
  AnalyticsController::screenTracker("lobby");
  AnalyticsController::bugTracker("crash");

  EXPECT_FALSE(AnalyticsController::supprted);
  EXPECT_TRUE(hits->hits().empty());
}

TEST_F(AnalyticsControllerTest, ScreenViewsCarryTheScreenName) {
  startWithStandIn();
  AnalyticsController::screenTracker("level: 2 Game Mode: 4");

  const auto views = hits->hitsOfType("screenview");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]["screenName"], "level: 2 Game Mode: 4");
  EXPECT_EQ(views[0]["appVersion"], "1.4.0");
}

// One event call and the fields it should produce. An empty optional label means none was given,
// which differs from an empty string.
struct EventRow {
  int value;
  std::optional<std::string> label;
  nlohmann::json expectedValue;  // null: not sent
  nlohmann::json expectedLabel;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnalyticsEventTest : public AnalyticsControllerTest, public ::testing::WithParamInterface<EventRow> {};

TEST_P(AnalyticsEventTest, ValueOnlyWhenNotZeroLabelOnlyWhenGiven) {
  startWithStandIn();
  const EventRow& row = GetParam();
  AnalyticsController::eventTracker("invite", "lobby", row.value, row.label);

  const auto events = hits->hitsOfType("event");
  ASSERT_EQ(events.size(), 1u);
  const auto& event = events[0];
  EXPECT_EQ(event["category"], "lobby");
  EXPECT_EQ(event["action"], "invite");
  // A missing key reads as null through the default argument, so one comparison covers both "sent
  // with this value" and "not sent".
  EXPECT_EQ(event.value("value", nlohmann::json()), row.expectedValue);
  EXPECT_EQ(event.value("label", nlohmann::json()), row.expectedLabel);
}

// The -3 row shows that the value is left out for zero only, not for negative numbers. The last
// row shows that an empty label counts as given and is sent.
INSTANTIATE_TEST_SUITE_P(Events, AnalyticsEventTest,
                         ::testing::Values(EventRow{0, std::nullopt, nullptr, nullptr},
                                           EventRow{5, "facebook", 5, "facebook"},
                                           EventRow{0, "facebook", nullptr, "facebook"},
                                           EventRow{-3, std::nullopt, -3, nullptr}, EventRow{0, "", nullptr, ""}));

// The short call must leave the optional keys out altogether, which is why contains is checked
// rather than an empty value.
TEST_F(AnalyticsControllerTest, TimingsCarryNameAndLabelOnlyWhenGiven) {
  startWithStandIn();
  AnalyticsController::timingTracker("load", 1500);
  AnalyticsController::timingTracker("load", 250, "atlas", "first run");

  const auto timings = hits->hitsOfType("timing");
  ASSERT_EQ(timings.size(), 2u);
  EXPECT_EQ(timings[0]["category"], "load");
  EXPECT_EQ(timings[0]["value"], 1500);
  EXPECT_FALSE(timings[0].contains("name"));
  EXPECT_FALSE(timings[0].contains("label"));
  EXPECT_EQ(timings[1]["name"], "atlas");
  EXPECT_EQ(timings[1]["label"], "first run");
}

// The id joins the replaced clock's milliseconds and the draw scaled to thousandsths with its
// fraction cut off: 0.4567 gives 456. Both sources are set before init and must still be in use
// after it. The affiliation "shop" also serves as the product's category.
TEST_F(AnalyticsControllerTest, ATransactionHoldsOneProductUnderATimeAndRandomId) {
  AnalyticsController::useEpochMillis([] { return 1700000000123LL; });
  AnalyticsController::useRandomSource(std::make_shared<FixedSource>(std::deque<double>{0.4567}));
  startWithStandIn();
  AnalyticsController::transactionTracker("hint_pack", "Ten hints", "shop", 1.99, 2);

  const auto transactions = hits->hitsOfType("transaction");
  ASSERT_EQ(transactions.size(), 1u);
  const auto& transaction = transactions[0]["transaction"];
  EXPECT_EQ(transaction["id"], "1700000000123-456");
  EXPECT_EQ(transaction["affiliation"], "shop");
  EXPECT_DOUBLE_EQ(transaction["revenue"].get<double>(), 1.99);
  ASSERT_EQ(transaction["products"].size(), 1u);
  EXPECT_EQ(transaction["products"][0], (nlohmann::json{{"sku", "hint_pack"},
                                                        {"name", "Ten hints"},
                                                        {"price", 1.99},
                                                        {"quantity", 2},
                                                        {"category", "shop"}}));
}

// Each id takes one draw, so the six draws match the six expected ids. 0.0009 scales to 0.9 and is
// cut to 0, 0.001 gives 1, and 0.99999999 gives 999 because it is not rounded up. 1.0 would scale
// to 1000, a fourth digit, and comes out as 0, as does the negative draw.
TEST_F(AnalyticsControllerTest, TheIdsRandomPartStaysWithin0And999) {
  AnalyticsController::useEpochMillis([] { return 42LL; });
  AnalyticsController::useRandomSource(
      std::make_shared<FixedSource>(std::deque<double>{0.0, 0.0009, 0.001, 0.99999999, 1.0, -0.5}));
  // The last two are outside what a uniform source may give; the id keeps its form anyway.
  for (const char* expected : {"42-0", "42-0", "42-1", "42-999", "42-0", "42-0"}) {
    EXPECT_EQ(AnalyticsController::nextTransactionId(), expected);
  }
}

// Upper-casing reaches beyond ASCII, as "É" shows, and applies to the title only. The separator
// stays even when the text is empty, and fatal is false unless given.
TEST_F(AnalyticsControllerTest, AnExceptionsDescriptionIsTheUpperCasedTitleAndTheText) {
  startWithStandIn();
  AnalyticsController::bugTracker("crash", "in lobby");
  AnalyticsController::bugTracker("Échec de l'atlas", "", true);

  const auto exceptions = hits->hitsOfType("exception");
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_EQ(exceptions[0]["description"], "CRASH - in lobby");
  EXPECT_EQ(exceptions[0]["fatal"], false);
  EXPECT_EQ(exceptions[1]["description"], "ÉCHEC DE L'ATLAS - ");
  EXPECT_EQ(exceptions[1]["fatal"], true);
}

// \xff can occur nowhere in UTF-8, and \xc3 is a lead byte with nothing after it. The json
// library's default dump throws on such strings, so writing a hit out as text must not lose the
// report. The bad byte passes through upper-casing unchanged.
TEST_F(AnalyticsControllerTest, TextsThatAreNotUtf8AreStillReported) {
  startWithStandIn();
  AnalyticsController::bugTracker(std::string("bad \xff byte"), "x");
  AnalyticsController::screenTracker(std::string("screen \xc3"));

  const auto exceptions = hits->hitsOfType("exception");
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0]["description"], std::string("BAD \xff BYTE - x"));
  EXPECT_EQ(hits->hitsOfType("screenview").size(), 1u);
}

// The extension throws on everything but isSupported, so each report kind is called once to show
// that no exception leaves the controller, init included.
TEST_F(AnalyticsControllerTest, AFailingServiceNeverReachesTheGame) {
  ExtensionRegistry::add(AnalyticsController::EXTENSION_ID,
                         [](const std::string&) { return std::make_unique<FailingAnalytics>(); });
  EXPECT_NO_THROW({
    AnalyticsController::init(kPropertyId, "SUDOKU", "1.4.0");
    AnalyticsController::screenTracker("lobby");
    AnalyticsController::eventTracker("tap", "lobby", 1, "x");
    AnalyticsController::timingTracker("load", 1);
    AnalyticsController::transactionTracker("a", "b", "c", 1, 1);
    AnalyticsController::bugTracker("crash");
  });
  // Supported, but no tracker came back: every later report is dropped.
  EXPECT_TRUE(AnalyticsController::supprted);
}

// Three screen views are expected: one from each init and then "lobby". The last one must carry
// the second id and version, which shows that later reports go to the new tracker only.
TEST_F(AnalyticsControllerTest, ASecondInitReplacesTheTracker) {
  hits = extensions::registerAnalyticsExtension();
  AnalyticsController::init(kPropertyId, "SUDOKU", "1.4.0");
  AnalyticsController::init("UA-87654321-2", "SUDOKU", "1.5.0");
  AnalyticsController::screenTracker("lobby");

  const auto views = hits->hitsOfType("screenview");
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[2]["trackingId"], "UA-87654321-2");
  EXPECT_EQ(views[2]["appVersion"], "1.5.0");
}
