// The real loop's turns on the host's manual wall clock: every wait the loop asks for moves the
// clock by that much, so what it sleeps and how it steps the frame clock can be counted.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/anim/Juggler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"
#include "support/ManualLoop.h"

using platform::app::Application;
using platform::scene::Quad;
using platform::scene::Sprite;
using platform::testing::TestHost;
using test_support::ManualLoop;

namespace {

// A quad under a sprite on the stage; the sprite hides it.
struct Scene {
  // Declared first, so it exists before the constructor body asks for its stage, and it is
  // destroyed after the two pointers below have let go of their objects.
  TestHost host;
  std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
  std::shared_ptr<Quad> quad = std::make_shared<Quad>(20, 20);
  Scene() {
    holder->addChild(quad);
    host.stage().addChild(holder);
  }
  platform::anim::Juggler& juggler() { return host.app().juggler(); }
  double frameTime() { return host.app().frameClock().now(); }
};

}  // namespace

// Eight turns over 2 s make each wait 0.25 s on average. The draws and the frame time are compared
// with values read at the start, so whatever setting up the scene did to them does not count.
TEST(Loop, AnIdleSceneSleepsTheIdleWaitAndDrawsNothing) {
  Scene s;
  ManualLoop loop(s.host.app(), s.host.wallClock());
  const int drawn = s.host.app().framesDrawn();
  const double before = s.frameTime();
  EXPECT_DOUBLE_EQ(s.host.app().nextWakeSeconds(), Application::kIdleWait);
  const int turns = loop.runFor(2.0);
  EXPECT_EQ(turns, 8);
  EXPECT_EQ(s.host.app().framesDrawn(), drawn);
  EXPECT_NEAR(s.frameTime() - before, 2.0, 1e-9) << "an active application's frame clock follows its sleeps";
}

// Both passes run the same tween and differ only in the parent's visibility: seen, it costs about
// 60 turns a second; hidden, with an idle wait of 0.25 s, at most 1 / 0.25 + 1 = 5.
TEST(Loop, ATweenSeenDrawsEveryFrameAndAHiddenOneKeepsNoFramesComing) {
  for (const bool hidden : {false, true}) {
    Scene s;
    s.holder->setVisible(!hidden);
    ManualLoop loop(s.host.app(), s.host.wallClock());
    s.juggler().tween(s.quad, 3.0, "linear", {{"x", 300}});
    const int drawn = s.host.app().framesDrawn();
    const int turns = loop.runFor(1.0);
    if (hidden) {
      EXPECT_LE(turns, 1.0 / Application::kIdleWait + 1);
    } else {
      EXPECT_NEAR(turns, 60, 2);
      EXPECT_NEAR(s.host.app().framesDrawn() - drawn, 60, 2) << "every turn moved it on screen";
    }
    // x runs from 0 to 300 in 3 s, so 1 s gives 100. The tolerance is one frame of movement, 100 /
    // 60 or about 1.67.
    EXPECT_NEAR(s.quad->x(), 100, 100.0 / 60 + 1e-6) << (hidden ? "hidden" : "seen") << ": a third of the way";
  }
}

TEST(Loop, ATweenOfAHiddenObjectCompletesOnTimeInFrameTime) {
  Scene s;
  s.holder->setVisible(false);
  ManualLoop loop(s.host.app(), s.host.wallClock());
  const double start = s.frameTime();
  std::optional<double> completedAt;
  s.juggler().tween(s.quad, 1.5, "linear", {{"x", 300}})->onComplete([&] { completedAt = s.frameTime() - start; });
  const int turns = loop.runFor(2.0);
  ASSERT_TRUE(completedAt);
  EXPECT_GE(*completedAt, 1.5);
  // Two milliseconds is far less than a 1/60 s frame, so a completion one frame late would fail
  // here.
  EXPECT_LT(*completedAt, 1.5 + 0.002);
  EXPECT_DOUBLE_EQ(s.quad->x(), 300);
  EXPECT_LE(turns, 2.0 / Application::kIdleWait + 2);
  EXPECT_NEAR(s.frameTime() - start, 2.0, 1e-6) << "the frame clock kept up with every sleep";
}

TEST(Loop, ADelayedCallAfterALongSleepFiresOnTimeInFrameTime) {
  Scene s;
  ManualLoop loop(s.host.app(), s.host.wallClock());
  const double start = s.frameTime(), wallStart = s.host.wallClock().now();
  std::optional<double> firedAt, wallAt;
  // Both clocks are read inside the call, at the same moment, so a sleep that moved the wall clock
  // further than the frame clock would show as a gap between the two readings.
  s.juggler().delayCall(5.0, [&] {
    firedAt = s.frameTime() - start;
    wallAt = s.host.wallClock().now() - wallStart;
  });
  const int turns = loop.runFor(6.0);
  ASSERT_TRUE(firedAt);
  EXPECT_GE(*firedAt, 5.0);
  EXPECT_LT(*firedAt, 5.0 + 0.002);
  EXPECT_NEAR(*wallAt, *firedAt, 1e-6) << "every second slept was advanced";
  EXPECT_LE(turns, 6.0 / Application::kIdleWait + 2);
}

TEST(Loop, AStallStillAdvancesTheFrameClockByNoMoreThanTheLongestStep) {
  struct Case {
    const char* name;
    bool seen;          // a tween on screen, or a delayed call alone
    double stall;       // the first wait takes this long instead
    double maxAdvance;  // the frame clock moves at most this in that turn
  };
  const Case cases[] = {
      {"an animation on screen", true, 3.0, Application::kLongestStep},
      {"a sleep until a call 0.2 s away", false, 30.0, 0.2 + Application::kFrameSeconds},
  };
  for (const Case& c : cases) {
    Scene s;
    ManualLoop loop(s.host.app(), s.host.wallClock());
    bool called = false;
    if (c.seen) {
      s.juggler().tween(s.quad, 10.0, "linear", {{"x", 300}});
    } else {
      s.juggler().delayCall(0.2, [&] { called = true; });
    }
    bool stalled = false;
    // The exchange returns the old flag and sets it: the first wait sees false and lasts c.stall,
    // and any later one lasts just what was asked.
    loop.stallWith([&](double asked) { return std::exchange(stalled, true) ? asked : c.stall; });
    const double before = s.frameTime();
    loop.turn();
    // After a 30 s stall the frame clock may have moved by 0.2 s and one frame at most, not by 30
    // s.
    EXPECT_LE(s.frameTime() - before, c.maxAdvance + 1e-5) << c.name;
    EXPECT_GT(s.frameTime() - before, Application::kFrameSeconds) << c.name << ": the stall was stepped";
    // The delayed call has to fire within this single turn. The tween case schedules no call, so
    // its flag stays false.
    EXPECT_EQ(called, !c.seen) << c.name;
  }
}

TEST(Loop, TheFrameClockStandsInTheBackgroundHoweverLongTheLoopSleeps) {
  Scene s;
  ManualLoop loop(s.host.app(), s.host.wallClock());
  s.juggler().tween(s.quad, 1.0, "linear", {{"x", 300}});
  s.host.sendToBackground();
  const double before = s.frameTime();
  const int turns = loop.runFor(3.0);
  EXPECT_DOUBLE_EQ(s.frameTime(), before);
  EXPECT_LE(turns, 3.0 / Application::kIdleWait + 1) << "nothing is drawn in the background";
  // Had the frame clock kept running, the 1 s tween would have reached 300 well within these 3 s.
  EXPECT_DOUBLE_EQ(s.quad->x(), 0);
}
