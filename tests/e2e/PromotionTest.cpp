// The maker's campaign in whole runs of the real program against the real server: received in
// one run, shown over the lobby in a later one once its interval has passed, in English and in
// Arabic, and closed by the back key without leaving the lobby.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "ProgramRun.h"
#include "mobile/crosspromotion/Crosspromotion.h"
#include "mobile/util/BannerPresence.h"
#include "platform/core/Clock.h"
#include "platform/core/Image.h"
#include "support/MakerServerProcess.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using test_support::MakerServerProcess;

namespace {

constexpr double kDay = 86400;
// A calendar near today's: the campaign's schedule counts days from the moments it sees.
constexpr double kFirstRun = 1767225600;

// A run of the program on `data`, at the calendar's moment, against `server`.
struct CalendarRun : test_support::ProgramHarness {
  CalendarRun(const fs::path& data, const platform::Clock& calendar, const std::string& language,
              const std::string& server)
      : ProgramHarness(optionsFor(data, calendar, language, server)) {
    start();
  }

  mobile::crosspromotion::Crosspromotion& promotion() { return *controllers().crossPromotion; }
  bool pictureHeld() { return ready() && promotion().picture() != nullptr; }
  // From the second launch on the rating prompt may come up with the lobby; "Ask Later".
  void answerRatingPrompt() {
    const auto pending = host.alerts().pending();
    if (pending && pending->buttons.size() == 3) host.alerts().answer(1);
  }

  // Runs in real time (the server answers in real time) until `done`, for 10 s at most.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      host.advance(FRAME);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

 private:
  static test_support::ProgramOptions optionsFor(const fs::path& data, const platform::Clock& calendar,
                                                 const std::string& language, const std::string& server) {
    test_support::ProgramOptions options;
    options.dataDir = data;
    options.calendar = &calendar;
    options.language = language;
    options.server = server;
    options.seed = 5;
    return options;
  }
};

bool near(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  }
  return true;
}

// The share of sampled points of the popup's picture that show the campaign's PNG, scaled to 80 %
// of the stage's width and centred.
double pictureMatch(const platform::Image& frame, const platform::Image& picture) {
  const double scale = frame.width * 0.8 / picture.width;
  const double left = (frame.width - picture.width * scale) / 2, top = (frame.height - picture.height * scale) / 2;
  int sampled = 0, matching = 0;
  for (int y = 20; y < picture.height - 20; y += 23) {
    for (int x = 20; x < picture.width - 20; x += 19) {
      const int fx = static_cast<int>(left + x * scale), fy = static_cast<int>(top + y * scale);
      ++sampled;
      if (near(frame.at(fx, fy), picture.at(x, y), 40)) ++matching;
    }
  }
  return static_cast<double>(matching) / sampled;
}

}  // namespace

TEST(Promotion, TheCampaignOfOneRunShowsOverTheLobbyOfALaterOneAndBackClosesIt) {
  MakerServerProcess server;
  const test_support::TempFolder data("promotion");
  platform::ManualClock calendar;
  calendar.set(kFirstRun);
  platform::Image picture;
  std::string error;
  ASSERT_TRUE(platform::loadPng((MakerServerProcess::defaultContent() / "campaign" / "lantern-words.png").string(),
                                picture, error))
      << error;

  {
    // Received today: its first showing is a day away.
    CalendarRun first(data.path(), calendar, "en", server.url());
    ASSERT_TRUE(first.runUntilShown("lobby"));
    ASSERT_TRUE(first.runUntil([&] { return first.pictureHeld(); })) << server.report();
    EXPECT_FALSE(first.promotion().isShowing());
  }

  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    calendar.set(calendar.now() + 2 * kDay);
    CalendarRun later(data.path(), calendar, language, server.url());
    ASSERT_TRUE(later.runUntilShown("lobby"));
    later.host.advance(1.0);  // the popup's slide
    later.answerRatingPrompt();
    ASSERT_TRUE(later.promotion().isShowing()) << "shown from the stored campaign and picture";
    EXPECT_FALSE(mobile::util::BannerPresence::onScreen()) << "no banner over the campaign";
    later.saveScreen(std::string("e2e/promotion-over-lobby-") + language);

    const platform::Image frame = later.host.frame();
    EXPECT_GT(pictureMatch(frame, picture), 0.9);
    const std::uint8_t* dimmed = frame.at(frame.width / 2, 40);
    EXPECT_LT(dimmed[0] + dimmed[1] + dimmed[2], 3 * 70) << "the lobby above the picture lies under the dark layer";

    later.host.pressKey(platform::app::Key::Back);
    later.host.advance(1.0);
    EXPECT_FALSE(later.promotion().isShowing());
    EXPECT_FALSE(later.host.app().quitRequested()) << "the back key closed the popup, not the game";
    EXPECT_TRUE(later.shows("lobby"));
    EXPECT_TRUE(later.runUntil([] { return mobile::util::BannerPresence::onScreen(); })) << "the banner is back";
  }
}

TEST(Promotion, TappingThePictureOpensTheGamesPageAndLeavesTheLobbyTouchable) {
  MakerServerProcess server;
  const test_support::TempFolder data("promotion-tap");
  platform::ManualClock calendar;
  calendar.set(kFirstRun);
  {
    CalendarRun first(data.path(), calendar, "en", server.url());
    ASSERT_TRUE(first.runUntil([&] { return first.pictureHeld(); })) << server.report();
  }
  calendar.set(calendar.now() + 2 * kDay);
  CalendarRun later(data.path(), calendar, "en", server.url());
  ASSERT_TRUE(later.runUntilShown("lobby"));
  later.host.advance(1.0);
  later.answerRatingPrompt();
  ASSERT_TRUE(later.promotion().isShowing());
  later.host.tap(320, 480);
  later.host.advance(1.0);
  EXPECT_FALSE(later.promotion().isShowing());
  EXPECT_EQ(later.links().opened(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.oakrim.lanternwords"});
  EXPECT_TRUE(later.host.stage().touchable());
}
