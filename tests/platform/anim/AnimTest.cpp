/*
 * Checks easing curves, tweens, delayed calls and movie clips by moving time forward by hand and
 * comparing the state after each step. Tweens run on a bare Juggler, while the delayed calls use
 * the application's juggler under a TestHost, where going to the background stops their time.
 * Clips are stepped directly or through that juggler. The steps within a test add up, so an
 * expected value depends on all the time passed before it.
 */
#include <gtest/gtest.h>

#include "platform/anim/Juggler.h"
#include "platform/anim/MovieClip.h"
#include "platform/anim/Transitions.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"

using namespace platform::anim;
using platform::scene::Quad;
using platform::testing::TestHost;

TEST(Easing, KnownValuesOfTheNamedCurves) {
  struct Case {
    const char* name;
    double at, expected;
  };
  // The cubic curves can be worked out by hand: easeIn at 0.5 is 0.5^3 = 0.125, easeOut is 1 -
  // 0.125 = 0.875, and easeInOut at 0.25 is half of 0.5^3. The three easeOutBounce points lie on
  // different arcs of the bounce, and easeInBounce at 0.5 mirrors it: 1 - 0.765625 = 0.234375. An
  // unknown name is expected to act as linear.
  const Case cases[] = {
      {"linear", 0.3, 0.3},
      {"easeIn", 0.5, 0.125},
      {"easeOut", 0.5, 0.875},
      {"easeInOut", 0.25, 0.0625},
      {"easeOutBounce", 0.25, 0.47265625},
      {"easeOutBounce", 0.5, 0.765625},
      {"easeOutBounce", 0.9, 0.988125},
      {"easeInBounce", 0.5, 0.234375},
      {"easeOutBack", 1.0, 1.0},
      {"easeOutElastic", 0.0, 0.0},
      {"noSuchCurve", 0.4, 0.4},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(easing(c.name)(c.at), c.expected, 1e-9) << c.name << " at " << c.at;
  }
  // A curve may overshoot or bounce on the way but has to start at 0 and end at 1, or a tween
  // would jump at its start or miss its target.
  for (const char* name : {"easeIn", "easeOut", "easeInOut", "easeOutBounce", "easeInBack", "easeOutElastic"}) {
    EXPECT_NEAR(easing(name)(0), 0, 1e-9) << name;
    EXPECT_NEAR(easing(name)(1), 1, 1e-9) << name;
  }
}

TEST(TweenTest, MovesPropertiesWithDelayCompletesOnceAndCanBeRemoved) {
  Juggler juggler;
  auto quad = std::make_shared<Quad>(10, 10);
  int completed = 0;
  auto tween = juggler.tween(quad, 1.0, "linear", {{"x", 100}, {"alpha", 0}});
  tween->delay(0.5).onComplete([&] { ++completed; });
  juggler.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(quad->x(), 0);
  // One second has passed, of which 0.5 went to the delay, so the tween is halfway: x at 50 and
  // alpha at 0.5 on its way from 1 to 0.
  juggler.advanceTime(0.5);
  EXPECT_NEAR(quad->x(), 50, 1e-9);
  EXPECT_NEAR(quad->alpha(), 0.5, 1e-9);
  // Runs 1.5 s past the end: the value must stop at its target, the completion call must come
  // once, and the juggler must let the tween go.
  juggler.advanceTime(2.0);
  EXPECT_DOUBLE_EQ(quad->x(), 100);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(juggler.size(), 0);

  auto other = juggler.tween(quad, 1.0, "easeOutBounce", {{"y", 10}});
  juggler.advanceTime(0.5);
  EXPECT_NEAR(quad->y(), 7.65625, 1e-9);
  EXPECT_TRUE(juggler.containsTweens(quad));
  // Removing a tween leaves the property where it was, at 10 * 0.765625, instead of finishing or
  // undoing the move.
  juggler.removeTweens(quad);
  juggler.advanceTime(1.0);
  EXPECT_NEAR(quad->y(), 7.65625, 1e-9);
  EXPECT_FALSE(juggler.containsTweens(quad));
}

TEST(TweenTest, RepeatsWithReverseAndDropsTweensOfDeadObjects) {
  Juggler juggler;
  auto quad = std::make_shared<Quad>(10, 10);
  auto tween = std::make_shared<Tween>(quad, 1.0);
  // The count is the total number of rounds, so 2 with reverse means once there and once back. At
  // 1.5 s the way back is half done, x = 5, and at 2.0 s the object is at 0 again.
  tween->animate("x", 10).repeatCount(2).reverse(true);
  juggler.add(tween);
  juggler.advanceTime(1.5);
  EXPECT_NEAR(quad->x(), 5, 1e-9);
  juggler.advanceTime(0.5);
  EXPECT_NEAR(quad->x(), 0, 1e-9);
  EXPECT_EQ(juggler.size(), 0);

  juggler.tween(quad, 1.0, "linear", {{"x", 50}});
  // A tween must not keep its object alive. The next step finds the object gone and drops the
  // tween.
  quad.reset();
  juggler.advanceTime(0.1);
  EXPECT_EQ(juggler.size(), 0);
}

TEST(DelayedCalls, RunOnceInOrderAndStandStillInTheBackground) {
  TestHost host;
  std::vector<int> calls;
  host.app().juggler().delayCall(1.0, [&] { calls.push_back(1); });
  host.app().juggler().delayCall(0.5, [&] { calls.push_back(2); });
  host.advance(0.6);
  EXPECT_EQ(calls, (std::vector<int>{2}));
  host.sendToBackground();
  host.advance(5.0);
  EXPECT_EQ(calls, (std::vector<int>{2}));
  host.bringToForeground();
  // Only foreground time counts: 0.6 + 0.3 = 0.9 s is still short of the call due at 1.0, and the
  // next 0.2 reaches it. The 5 s in the background add nothing.
  host.advance(0.3);
  EXPECT_EQ(calls, (std::vector<int>{2}));
  host.advance(0.2);
  EXPECT_EQ(calls, (std::vector<int>{2, 1}));
  host.advance(2.0);
  EXPECT_EQ(calls.size(), 2u);

  auto cancelled = host.app().juggler().delayCall(0.1, [&] { calls.push_back(3); });
  cancelled->cancel();
  host.advance(0.2);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(MovieClipTest, ShowsFramesAtItsRateAndLoops) {
  TestHost host;
  std::vector<std::shared_ptr<platform::scene::Texture>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(platform::scene::Texture::fromImage(platform::Image(2, 2)));
  auto clip = std::make_shared<MovieClip>(frames, 3);
  host.stage().addChild(clip);
  // Time passed before play() is not saved up, as the steps below count from zero.
  clip->advanceTime(1.0);
  EXPECT_EQ(clip->currentFrame(), 0);  // not playing yet
  clip->play();
  const struct {
    double step;
    // Three frames at 3 per second last 1/3 s each. The running times are 0.3, 0.4, 0.74 and 1.04
    // s, which gives frames 0, 1, 2 and, after the loop at 1.0 s, 0 again.
    int frame;
  } steps[] = {{0.3, 0}, {0.1, 1}, {0.34, 2}, {0.3, 0}};
  for (const auto& s : steps) {
    clip->advanceTime(s.step);
    EXPECT_EQ(clip->currentFrame(), s.frame);
    EXPECT_EQ(clip->texture(), frames[static_cast<size_t>(s.frame)]);
  }
  clip->stop();
  EXPECT_EQ(clip->currentFrame(), 0);
}

TEST(MovieClipTest, AClipNobodySeesKeepsItsTimeButChangesNoPictureAndCausesNoRedraw) {
  TestHost host;
  host.setDrawsEveryTurn(true);
  std::vector<std::shared_ptr<platform::scene::Texture>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(platform::scene::Texture::fromImage(platform::Image(2, 2)));
  auto holder = std::make_shared<platform::scene::Sprite>();
  auto clip = std::make_shared<MovieClip>(frames, 3);
  holder->addChild(clip);
  host.stage().addChild(holder);
  host.app().juggler().add(clip);
  clip->play();
  host.advance(0.1);

  holder->setVisible(false);
  host.advance(0.1);
  // Counted one step after hiding, so that a redraw caused by the hiding itself is not blamed on
  // the clip.
  const int drawn = host.app().framesDrawn();
  host.advance(0.5);  // 0.7 s in: frame 2 if it were shown
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_EQ(host.app().framesDrawn(), drawn);

  holder->setVisible(true);
  host.advance(0.01);
  EXPECT_EQ(clip->currentFrame(), 2) << "shown again, it is where its time says";

  holder->removeChild(clip.get());
  // The clip's time would now be 1.05 s, which is frame 0 of the next loop, so a frame of 2 proves
  // that the picture stood still.
  host.advance(0.34);
  EXPECT_EQ(clip->currentFrame(), 2) << "off the stage it changes nothing either";
}
