// The ads of a whole run of the real program, headless, against the real maker's server: the
// banner under the lobby, the ad after a finished game, the timed ad during a game (which pauses
// and saves the game as a trip to the background does), and a run whose server is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "ProgramRun.h"
#include "extensions/ads/AdViews.h"
#include "mobile/util/BannerPresence.h"
#include "platform/core/Image.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/utils/PlayerRecordCodec.h"
#include "sudoku/view/EndGameView.h"
#include "support/MakerServerProcess.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using e2e::ProgramRun;
using nlohmann::json;
using test_support::MakerServerProcess;

namespace {

constexpr double kInGameSeconds = 40;

// The server's own content, with an in-game ad every `inGameSeconds` and a match-end ad after
// every game, so that both can be waited for.
fs::path contentWithSchedules(const fs::path& folder, double inGameSeconds) {
  const fs::path content = folder / "content";
  fs::copy(MakerServerProcess::defaultContent(), content, fs::copy_options::recursive);
  std::ifstream in(content / "configuration.json");
  json document = json::parse(in);
  in.close();
  for (auto& banner : document["s3MobileBannerConfiguration"]["banners"]) {
    for (auto& group : banner["tagsGroup"]) {
      for (auto& tag : group["tags"]) {
        if (banner["bannerType"] == "SINGLE_PLAYER_FULL_INGAME") tag["criteriaValue"] = inGameSeconds;
        if (banner["bannerType"] == "SINGLE_PLAYER_FULL_MATCHEND") tag["displayProbability"] = 100;
        if (banner["bannerType"] == "SINGLE_PLAYER_FULL_MATCHSTART") tag["displayProbability"] = 0;
      }
    }
  }
  std::ofstream(content / "configuration.json") << document.dump(2);
  return content;
}

MakerServerProcess::Options withContent(const fs::path& content) {
  MakerServerProcess::Options options;
  options.content = content;
  return options;
}

// Runs the program in real time (the server answers in real time) until `done`, for 10 s at most.
bool runUntil(ProgramRun& run, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    run.host.advance(ProgramRun::FRAME);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

bool fullscreenAdShows(ProgramRun& run) { return run.host.app().nativeLayer().holdsScreen(); }

void closeFullscreenAd(ProgramRun& run) {
  const auto& stage = run.host.stage();
  const auto close = extensions::ads::FullscreenView::closeArea(stage.stageWidth(), stage.stageHeight(), 1);
  run.host.tap(close.x + close.width / 2, close.y + close.height / 2);
}

sudoku::utils::PlayerInfoStoredData recordIn(const fs::path& folder) {
  std::ifstream in(folder / "savegame.bin", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto record = sudoku::utils::PlayerRecordCodec::decode(bytes, error);
  EXPECT_TRUE(record) << error;
  return record.value_or(sudoku::utils::PlayerInfoStoredData{});
}

bool near(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  }
  return true;
}

}  // namespace

TEST(Ads, TheBannerOfTheServerShowsUnderTheLobbyOnItsDarkStrip) {
  MakerServerProcess server;
  const test_support::TempFolder data("banner");
  ProgramRun run(data.path(), 5, "en", server.url());
  ASSERT_TRUE(run.driver->waitFor("lobby", 10));
  ASSERT_TRUE(runUntil(run, [] { return mobile::util::BannerPresence::onScreen(); })) << server.report();
  ASSERT_TRUE(run.runUntilShown("lobby")) << "the page turn has ended";
  run.driver->shoot("lobby-with-banner");

  // A 640-wide stage takes the IAB banner (468 x 60), centred on the bottom edge.
  platform::Image picture;
  std::string error;
  ASSERT_TRUE(platform::loadPng((MakerServerProcess::defaultContent() / "ads" / "pebble-path-iab-banner.png").string(),
                                picture, error))
      << error;
  ASSERT_EQ(picture.width, 468);
  const platform::Image frame = run.host.frame();
  const int left = (frame.width - picture.width) / 2, top = frame.height - picture.height;
  int matching = 0, sampled = 0;
  // Right of the "Test ad" badge in the top-left corner.
  for (int y = 5; y < picture.height - 5; y += 5) {
    for (int x = 80; x < picture.width - 5; x += 7) {
      ++sampled;
      if (near(frame.at(left + x, top + y), picture.at(x, y), 12)) ++matching;
    }
  }
  EXPECT_GT(matching, sampled * 9 / 10) << matching << " of " << sampled;
  // Beside the banner, the dark strip behind it.
  const std::uint8_t dark[3] = {0, 0, 1};
  const auto* beside = frame.at(20, frame.height - 10);
  EXPECT_TRUE(near(beside, dark, 2)) << int(beside[0]) << " " << int(beside[1]) << " " << int(beside[2]);
  EXPECT_TRUE(run.screen<sudoku::view::LobbyView>("lobby")->adBlackBkg()->visible());
}

TEST(Ads, AFinishedGameIsFollowedByTheMatchEndAdTwoSecondsLater) {
  const test_support::TempFolder folder("matchend");
  // The in-game ad far away: the game is played to its end first.
  MakerServerProcess server(withContent(contentWithSchedules(folder.path(), 3600)));
  const test_support::TempFolder data("matchend-data");
  platform::testing::LogCapture log;
  ProgramRun run(data.path(), 5, "en", server.url());
  ASSERT_TRUE(run.driver->waitFor("lobby", 10));
  ASSERT_TRUE(runUntil(run, [] { return mobile::util::BannerPresence::onScreen(); })) << server.report();
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 1));
  // The match-end ad loads in the background while the game runs.
  ASSERT_TRUE(runUntil(run, [&] { return log.contains("onReceivedAd: SINGLE_PLAYER_FULL_MATCHEND"); }));

  for (const auto& c : run.blanks(9)) run.enter(c, c->number);
  ASSERT_TRUE(run.driver->waitFor("endgame"));
  EXPECT_FALSE(fullscreenAdShows(run));
  run.host.advance(1.5);
  EXPECT_FALSE(fullscreenAdShows(run)) << "not before two seconds";
  ASSERT_TRUE(runUntil(run, [&] { return fullscreenAdShows(run); }));
  run.host.advance(0.1);  // its notice arrives on the next turn
  EXPECT_TRUE(log.contains("onPresentScreen: SINGLE_PLAYER_FULL_MATCHEND"));
  run.driver->shoot("matchend-ad");

  closeFullscreenAd(run);
  run.host.advance(1.0);
  EXPECT_FALSE(fullscreenAdShows(run));
  EXPECT_TRUE(run.screen<sudoku::view::EndGameView>("endgame")->visible());
  EXPECT_EQ(run.screen<sudoku::view::EndGameView>("endgame")->titleText()->text(), "You win!");
}

TEST(Ads, TheTimedAdDuringAGamePausesAndSavesItAndClosingItLeavesThePauseCover) {
  const test_support::TempFolder folder("ingame");
  MakerServerProcess server(withContent(contentWithSchedules(folder.path(), kInGameSeconds)));
  const test_support::TempFolder data("ingame-data");
  platform::testing::LogCapture log;
  ProgramRun run(data.path(), 5, "en", server.url());
  ASSERT_TRUE(run.driver->waitFor("lobby", 10));
  ASSERT_TRUE(runUntil(run, [&] { return log.contains("onReceivedAd: SINGLE_PLAYER_FULL_INGAME"); }));
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 1));
  ASSERT_FALSE(fullscreenAdShows(run)) << "the interval is longer than the way into a game";
  auto target = run.blanks(9).front();
  run.enter(target, target->number);

  // The interval runs on the wall clock; the ad comes by itself.
  for (double t = 0; t < kInGameSeconds && !fullscreenAdShows(run); t += 0.5) run.host.advance(0.5);
  ASSERT_TRUE(fullscreenAdShows(run));
  run.host.advance(0.1);  // its notice arrives on the next turn, which may come after the last step
  EXPECT_TRUE(log.contains("onPresentScreen: SINGLE_PLAYER_FULL_INGAME"));
  run.driver->shoot("ingame-ad");

  // As on going to the background: the running game is saved, with the entry and its time.
  const auto record = recordIn(data.path());
  EXPECT_EQ(record.gamemode, 3);
  EXPECT_GE(record.gametime, 1);
  EXPECT_NE(record.usednumbers.find(std::to_string(target->number)), std::string::npos);
  const int clock = run.status().currentTime;
  run.host.advance(5.0);
  EXPECT_EQ(run.status().currentTime, clock) << "the game's clock stands while the ad is up";

  closeFullscreenAd(run);
  run.host.advance(1.5);
  EXPECT_FALSE(fullscreenAdShows(run));
  EXPECT_TRUE(run.game().visible());
  EXPECT_TRUE(run.game().pauseCover()->visible());
  run.driver->shoot("ingame-ad-closed");
}

TEST(Ads, WithTheServerGoneTheGamePlaysOnWithNoAdAndNothingForThePlayer) {
  std::string address;
  {
    MakerServerProcess gone;
    address = gone.url();
  }
  const test_support::TempFolder data("noserver");
  platform::testing::LogCapture log;
  ProgramRun run(data.path(), 5, "en", address);
  ASSERT_TRUE(run.driver->waitFor("lobby", 10));
  ASSERT_TRUE(runUntil(run, [&] { return log.contains("Failed to receive ad - BANNER INGAME SP"); }));
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 1));
  for (const auto& c : run.blanks(9)) run.enter(c, c->number);
  ASSERT_TRUE(run.driver->waitFor("endgame"));
  run.host.advance(3.0);
  EXPECT_FALSE(fullscreenAdShows(run));
  EXPECT_FALSE(mobile::util::BannerPresence::onScreen());
  EXPECT_FALSE(run.screen<sudoku::view::EndGameView>("endgame")->adBlackBkg()->visible());
  EXPECT_FALSE(run.host.alerts().pending()) << "nothing of it reaches the player";
  EXPECT_EQ(run.screen<sudoku::view::EndGameView>("endgame")->titleText()->text(), "You win!");
}
