/*
 * Drives the rating prompt through launches, counted events, waiting times and button answers,
 * with a manual clock, a scripted dialog and a recording link opener. A run calls init, then
 * onLaunch, then polls the registry; an answer presses a button and polls again so that the notice
 * reaches the callback and the log. Counts live in a private store in a temporary folder, which
 * lasts through all runs of one test. The extension must be installed before init, or init reports
 * failure.
 */
#include <filesystem>
#include <fstream>
#include <limits>

#include "ServiceTest.h"
#include "extensions/review/RateBoxExtension.h"
#include "extensions/review/RateBoxMemory.h"
#include "platform/core/Clock.h"
#include "platform/io/KeyValueStore.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/native/headless/ScriptedAlertDialog.h"
#include "support/TempFolder.h"

using mobile::review::IReviewBoxCallback;
using mobile::review::ReviewBoxConfig;
using mobile::review::ReviewBoxHelper;
using platform::native::ExtensionRegistry;

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;
// The values are positions in the dialog's button list, "Rate Now", "Don't ask me again", "Ask
// Later", and must follow that order, which differs from the order of the label setters below.
enum Button { RATE_NOW = 0, NEVER_AGAIN = 1, ASK_LATER = 2 };

class RecordingCallback final : public IReviewBoxCallback {
 public:
  void onReviewBoxInitialized(bool success) override { heard.push_back(success ? "initialized" : "not initialized"); }
  void onDidRate() override { heard.push_back("did rate"); }
  void onDeclinedToRate() override { heard.push_back("declined"); }
  void onWillNeverRate() override { heard.push_back("never"); }

  // One list for all notices keeps their order across kinds, so a test can compare the full
  // sequence.
  std::vector<std::string> heard;
};

// The settings the start-up passes, with the English texts.
ReviewBoxConfig startUpConfig() {
  ReviewBoxConfig config;
  config.setCoolDownInDaysToShowBox(1);
  // With no days and no events required, the launch count and the cool-down are what decide in
  // most tests.
  config.setMinDaysToShowBox(0);
  config.setMinEventsCountToShowBox(0);
  // The prompt is due on the second launch: after one run the count is 1 and nothing shows, after
  // two it is 2.
  config.setMinLaunchAppToShowBox(2);
  config.setTitle("Rate Sudoku Tolvinar");
  config.setMessage("Are you enjoying Sudoku Tolvinar? Rate 5 stars and help us improve it. Thank you!");
  config.setRateNowLabel("Rate Now");
  config.setDeclineLabel("Ask Later");
  config.setNeverAgainLabel("Don't ask me again");
  return config;
}

class ReviewBoxHelperTest : public services_test::ServiceTest {
 protected:
  // The clock starts at a fixed time and moves only when a test advances it, so every waiting time
  // is exact.
  ReviewBoxHelperTest() { clock.set(1'700'000'000); }

  // The store and the clock belong to the fixture, so a second call with another version acts like
  // an updated game that finds its old data.
  void installRateBox(const std::string& version = "1.0") {
    extensions::registerRateBoxExtension({storage, clock, alerts, links, version});
  }

  // One run of the game as the start-up drives the prompt, and the notices of that turn.
  void run(std::shared_ptr<IReviewBoxCallback> callback = nullptr) {
    // Each init sets the callback anew, so a run without an argument drops the one from the run
    // before.
    ReviewBoxHelper::init(config, std::move(callback));
    ReviewBoxHelper::onLaunch();
    // Notices wait in the registry until it is polled; without this, a log line or callback they
    // cause would be missing.
    ExtensionRegistry::poll();
  }

  void answer(int button) {
    // Fails when no dialog is showing, so each use also checks that the prompt really came.
    ASSERT_TRUE(alerts.answer(button));
    ExtensionRegistry::poll();
  }

  // Opens a fresh memory on the same store, so it reads what was saved and not what the running
  // extension holds.
  long long storedLaunches() { return extensions::RateBoxMemory(storage).launchCount(); }

  // Must stay declared before the storage, which is built from its path; members are constructed
  // in declaration order.
  test_support::TempFolder _folder{"ratebox"};
  platform::io::PrivateStorage storage{_folder.path()};
  platform::ManualClock clock;
  platform::native::ScriptedAlertDialog alerts;
  platform::native::RecordingLinkOpener links;
  ReviewBoxConfig config = startUpConfig();
};

}  // namespace

TEST_F(ReviewBoxHelperTest, WithoutTheExtensionInitFailsAndEverythingElseDoesNothing) {
  const auto callback = std::make_shared<RecordingCallback>();
  ReviewBoxHelper::init(config, callback);

  EXPECT_EQ(callback->heard, std::vector<std::string>{"not initialized"});
  EXPECT_EQ(linesOf("ReviewBoxHelper"), std::vector<std::string>{"[ReviewBoxHelper] initialize fail"});
  EXPECT_EQ(ReviewBoxHelper::rateDialog(), nullptr);

  // Clears the line of the failed init, so that anything found afterwards comes from the calls
  // below.
  log.clear();
  ReviewBoxHelper::onLaunch();
  ReviewBoxHelper::incrementEvent();
  ReviewBoxHelper::showDialog();
  ReviewBoxHelper::resetConditions();
  ReviewBoxHelper::useTestMode();
  ExtensionRegistry::poll();
  EXPECT_TRUE(linesOf("ReviewBoxHelper").empty());
  // Still just "not initialized": none of the calls without an extension reaches the callback.
  EXPECT_EQ(callback->heard.size(), 1u);
}

TEST_F(ReviewBoxHelperTest, InitReportsTheRatingAndTheConditions) {
  installRateBox();
  const auto callback = std::make_shared<RecordingCallback>();
  ReviewBoxHelper::init(config, callback);

  EXPECT_NE(ReviewBoxHelper::rateDialog(), nullptr);
  EXPECT_EQ(callback->heard, std::vector<std::string>{"initialized"});
  // The conditions are reported during init, before any launch is counted, so they cannot be met
  // yet.
  EXPECT_EQ(linesOf("ReviewBoxHelper"),
            (std::vector<std::string>{"[ReviewBoxHelper] initialize ok",
                                      "[ReviewBoxHelper] did rate this=false,Conditions met=false"}));
}

TEST_F(ReviewBoxHelperTest, ThePromptComesOnTheSecondLaunchWithTheThreeAnswers) {
  installRateBox();
  run();
  EXPECT_FALSE(alerts.isShowing());
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] rule app launch called");

  // An hour is enough because no days are required; the second launch is what brings the prompt.
  clock.advance(kHour);
  run();
  ASSERT_TRUE(alerts.pending().has_value());
  EXPECT_EQ(
      *alerts.pending(),
      (platform::native::Alert{config.title(), config.message(), {"Rate Now", "Don't ask me again", "Ask Later"}}));
  EXPECT_EQ(storedLaunches(), 2);
}

struct CoolDownRow {
  double hoursAfterPrompt;
  bool promptedAgain;
};

class ReviewBoxCoolDownTest : public ReviewBoxHelperTest, public ::testing::WithParamInterface<CoolDownRow> {};

TEST_P(ReviewBoxCoolDownTest, AfterAskLaterThePromptWaitsOneDay) {
  installRateBox();
  run();
  const auto callback = std::make_shared<RecordingCallback>();
  // The second run brings the prompt, and the callback given here is the one that hears the
  // answer.
  run(callback);
  answer(ASK_LATER);
  EXPECT_EQ(callback->heard.back(), "declined");
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] user declined rate");
  ASSERT_FALSE(alerts.isShowing());

  // The cool-down is counted from the prompt, since the clock has not moved since then. At 23.9
  // hours, 86040 of the 86400 seconds have passed and the dialog stays away.
  clock.advance(GetParam().hoursAfterPrompt * kHour);
  run();
  // The launch count is already past its minimum, so the cool-down alone decides this result.
  EXPECT_EQ(alerts.isShowing(), GetParam().promptedAgain);
}

// The rows 23.9 and 24 close in on the limit: exactly one day is enough.
INSTANTIATE_TEST_SUITE_P(Hours, ReviewBoxCoolDownTest,
                         ::testing::Values(CoolDownRow{1, false}, CoolDownRow{23.9, false}, CoolDownRow{24, true},
                                           CoolDownRow{50, true}));

TEST_F(ReviewBoxHelperTest, AfterRatingLaunchesAreNoLongerCounted) {
  installRateBox();
  run();
  const auto callback = std::make_shared<RecordingCallback>();
  run(callback);
  answer(RATE_NOW);
  EXPECT_EQ(callback->heard, (std::vector<std::string>{"initialized", "did rate"}));
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] user did rate");
  ASSERT_EQ(links.opened().size(), 1u);
  EXPECT_EQ(links.opened()[0], extensions::RateBoxDependencies::DEFAULT_STORE_LINK);

  log.clear();
  // Three days are well past the cool-down, so the silence that follows comes from the rating and
  // not from waiting.
  clock.advance(3 * kDay);
  run();
  EXPECT_EQ(linesOf("ReviewBoxHelper"),
            (std::vector<std::string>{"[ReviewBoxHelper] initialize ok",
                                      "[ReviewBoxHelper] did rate this=true,Conditions met=false",
                                      "[ReviewBoxHelper] not registering launch since user already rated"}));
  // Stays at the 2 launches from before the rating, although this was the third run.
  EXPECT_EQ(storedLaunches(), 2);
  EXPECT_FALSE(alerts.isShowing());
}

TEST_F(ReviewBoxHelperTest, ANewVersionIsAskedForAgain) {
  installRateBox("1.0");
  run();
  run();
  answer(RATE_NOW);

  // The rating counts for version 1.0 only; under 1.1 the same stored data no longer holds the
  // prompt back.
  installRateBox("1.1");
  // Two days put the one-day cool-down out of the way, leaving the version as the thing under
  // test.
  clock.advance(2 * kDay);
  run();
  EXPECT_TRUE(alerts.isShowing());
}

TEST_F(ReviewBoxHelperTest, NeverAgainStopsEveryLaterPrompt) {
  installRateBox();
  run();
  const auto callback = std::make_shared<RecordingCallback>();
  run(callback);
  answer(NEVER_AGAIN);
  EXPECT_EQ(callback->heard.back(), "never");
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] user will never rate");

  // Each step waits a full day, so every one of the five launches would be allowed by the
  // cool-down.
  for (int day = 0; day < 5; ++day) {
    clock.advance(kDay);
    run();
  }
  EXPECT_FALSE(alerts.isShowing());
  // Refusing for good must not open the store page, unlike rating.
  EXPECT_TRUE(links.opened().empty());
}

TEST_F(ReviewBoxHelperTest, WithoutACallbackAnAnswerIsOnlyLogged) {
  installRateBox();
  run();
  run();
  // The last run passed no callback, so delivering this answer must cope with a null one.
  answer(ASK_LATER);
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] user declined rate");
}

TEST_F(ReviewBoxHelperTest, ASecondInitReplacesTheCallback) {
  installRateBox();
  const auto first = std::make_shared<RecordingCallback>();
  const auto second = std::make_shared<RecordingCallback>();
  ReviewBoxHelper::init(config, first);
  ReviewBoxHelper::init(config, second);
  // Forces the prompt without any counted launch, which keeps this test about the callback alone.
  ReviewBoxHelper::showDialog();
  answer(RATE_NOW);

  // The first callback keeps the notice of its own init and hears nothing of the later answer.
  EXPECT_EQ(first->heard, std::vector<std::string>{"initialized"});
  EXPECT_EQ(second->heard, (std::vector<std::string>{"initialized", "did rate"}));
}

TEST_F(ReviewBoxHelperTest, ShowDialogForcesThePromptWithTheGivenOrKeptTexts) {
  installRateBox();
  ReviewBoxHelper::init(config);
  ReviewBoxHelper::showDialog();
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] force to show dialog called");
  ASSERT_TRUE(alerts.pending().has_value());
  EXPECT_EQ(alerts.pending()->title, "Rate Sudoku Tolvinar");
  // Closes the first dialog, so the alert examined next can only be the one with the other title.
  answer(ASK_LATER);

  ReviewBoxConfig other = config;
  other.setTitle("Avalie Sudoku Tolvinar");
  ReviewBoxHelper::showDialog(other);
  ASSERT_TRUE(alerts.pending().has_value());
  EXPECT_EQ(alerts.pending()->title, "Avalie Sudoku Tolvinar");
}

TEST_F(ReviewBoxHelperTest, CountedEventsAndDaysSinceTheFirstRunAreConditionsToo) {
  installRateBox();
  // One launch is enough here, so the first run meets that rule and leaves events and days to
  // decide.
  config.setMinLaunchAppToShowBox(1);
  config.setMinEventsCountToShowBox(2);
  config.setMinDaysToShowBox(3);
  run();
  ReviewBoxHelper::incrementEvent();
  ReviewBoxHelper::incrementEvent();
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] rule increment event called");
  EXPECT_FALSE(alerts.isShowing());  // two days short

  clock.advance(3 * kDay);
  ReviewBoxHelper::init(config);
  // The conditions are checked on an event too: this third event shows the prompt without a new
  // launch, now that the three days have passed.
  ReviewBoxHelper::incrementEvent();
  EXPECT_TRUE(alerts.isShowing());
}

TEST_F(ReviewBoxHelperTest, ResetStartsTheCountersAgainAndTestModeShowsAtOnce) {
  installRateBox();
  run();
  ReviewBoxHelper::resetConditions();
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] reseted conditions");
  EXPECT_EQ(storedLaunches(), 0);
  run();
  // This launch counts as the first after the reset; without the reset it would have been the
  // second and brought the prompt.
  EXPECT_FALSE(alerts.isShowing());

  ReviewBoxHelper::useTestMode();
  EXPECT_EQ(linesOf("ReviewBoxHelper").back(), "[ReviewBoxHelper] using test mode");
  ReviewBoxHelper::onLaunch();
  EXPECT_TRUE(alerts.isShowing());
}

TEST_F(ReviewBoxHelperTest, AnUnreadableStoreStartsTheCountAgain) {
  installRateBox();
  run();
  {
    // The inner block closes the file, so the broken text is on disk before the next run reads it.
    std::ofstream broken(_folder / platform::io::KeyValueStore::fileNameFor(extensions::RateBoxMemory::STORE_NAME),
                         std::ios::trunc);
    broken << "{\"launchCount\": ";
  }
  run();
  // The launch before the damage is lost, so the count is 1 instead of 2 and the prompt stays
  // away.
  EXPECT_EQ(storedLaunches(), 1);
  EXPECT_FALSE(alerts.isShowing());
}

// Stored counts are outside input: the largest one stays where it is instead of overflowing.
TEST_F(ReviewBoxHelperTest, ACountAtItsLargestValueStaysThere) {
  {
    std::ofstream full(_folder / platform::io::KeyValueStore::fileNameFor(extensions::RateBoxMemory::STORE_NAME),
                       std::ios::trunc);
    // Both numbers are the largest a signed 64-bit integer holds; adding one would overflow, which
    // is undefined behaviour in C++.
    full << "{\"launchCount\": 9223372036854775807, \"eventCount\": 9223372036854775807}";
  }
  extensions::RateBoxMemory memory(storage);
  memory.countLaunch();
  memory.countEvent();
  EXPECT_EQ(memory.launchCount(), std::numeric_limits<long long>::max());
  EXPECT_EQ(memory.eventCount(), std::numeric_limits<long long>::max());
}
