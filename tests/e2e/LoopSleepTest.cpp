// The real program's loop sleeps while nothing seen can change: the lobby with the game screen
// kept hidden behind it, a running game between the ticks of its clock. What is seen moving
// still comes at the frame rate.

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "platform/anim/Animatable.h"
#include "platform/anim/MovieClip.h"
#include "sudoku/model/GameStatus.h"
#include "support/ManualLoop.h"
#include "support/TempFolder.h"

using platform::app::Application;
using test_support::ManualLoop;

namespace {

// Past the page turn into `name`.
void settleOn(e2e::ProgramRun& run, const char* name) {
  ASSERT_TRUE(run.driver->waitFor(name, 10));
  run.host.advance(1.0);
}

}  // namespace

TEST(LoopSleep, TheLobbyAfterStartUpWaitsOnInputAndTimersOnlyAndDrawsNothing) {
  const test_support::TempFolder data("loop-data");
  e2e::ProgramRun run(data.path());
  settleOn(run, "lobby");
  auto& app = run.host.app();
  // The game screen is there already, hidden, its loading animation playing.
  const auto& loading = run.game().loadingAnimation();
  ASSERT_TRUE(loading->isPlaying());
  ASSERT_TRUE(app.juggler().contains(loading.get()));
  EXPECT_GT(app.juggler().nextTurnSeconds(), Application::kIdleWait) << "nothing seen moves in the lobby";

  ManualLoop loop(app, run.host.wallClock());
  const int drawn = app.framesDrawn();
  const int turns = loop.runFor(3.0);
  EXPECT_EQ(app.framesDrawn(), drawn);
  EXPECT_GT(loop.shortestWait(), 2 * Application::kFrameSeconds) << "no wait at the frame rate";
  EXPECT_LE(turns, 3.0 / 0.1 + 2) << "no more turns than the program's polling asks for";
  EXPECT_TRUE(run.shows("lobby"));
}

TEST(LoopSleep, TheLoadingAnimationSeenDrawsEveryFrameAndARunningGameOnlyAtItsClocksTicks) {
  const test_support::TempFolder data("loop-data");
  e2e::ProgramRun run(data.path());
  settleOn(run, "lobby");
  run.driver->tap(*run.screen<sudoku::view::LobbyView>("lobby")->boardBt4x4());
  settleOn(run, "level");
  run.driver->tap(*run.screen<sudoku::view::LevelView>("level")->levelBtn(2));
  ASSERT_TRUE(run.driver->waitFor("game"));
  auto& app = run.host.app();
  {
    // The board is being made: the loading animation is seen.
    run.host.advance(0.2);
    ASSERT_TRUE(run.game().loadingAnimation()->visible());
    EXPECT_EQ(app.juggler().nextTurnSeconds(), 0);
    ManualLoop loop(app, run.host.wallClock());
    const int drawn = app.framesDrawn();
    const int turns = loop.runFor(0.25);
    EXPECT_NEAR(turns, 15, 1);
    EXPECT_GE(app.framesDrawn() - drawn, 3) << "the clip's frames were drawn as they changed";
  }
  run.host.advance(4.0);  // generation, blanking, start and the appearing animation
  ASSERT_TRUE(run.driver->gameMediator().controlsActive());
  ASSERT_FALSE(run.game().loadingAnimation()->visible());
  auto& status = run.status();
  ManualLoop loop(app, run.host.wallClock());
  const int drawn = app.framesDrawn();
  const int seconds = status.currentTime;
  const int turns = loop.runFor(3.0);
  const int ticks = status.currentTime - seconds;
  EXPECT_GE(ticks, 2) << "the game's clock went on";
  EXPECT_LE(ticks, 3);
  EXPECT_EQ(app.framesDrawn() - drawn, ticks) << "one frame a tick, none between";
  EXPECT_LE(turns, 3.0 / 0.1 + 2 * ticks + 2) << "no turns at the frame rate";
}
