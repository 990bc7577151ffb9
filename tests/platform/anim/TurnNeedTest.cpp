// What each animation asks of the loop: every frame while what it changes is seen, the time
// until its next due moment while nobody sees it, nothing at all when it has nothing due.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/anim/MovieClip.h"
#include "platform/anim/Visibility.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"

using namespace platform::anim;
using platform::scene::Quad;
using platform::scene::Sprite;
using platform::testing::TestHost;

namespace {

// An object two levels under the stage; `hide` takes it out of sight one way or another.
struct Scene {
  // Declared first, so the stage exists before the constructor body uses it and the host is
  // destroyed after the two sprite pointers.
  TestHost host;
  std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
  Scene() {
    outer->addChild(inner);
    host.stage().addChild(outer);
  }
  // Objects go under the inner sprite, so that a test can hide the object, its parent or an
  // ancestor further up separately.
  void place(const std::shared_ptr<platform::scene::DisplayObject>& object) { inner->addChild(object); }
};

// The call gets both the scene and the object, because some ways act on the object and others on a
// sprite above it. None is undone, so each round of a test needs a new Scene.
struct Hiding {
  const char* name;
  std::function<void(Scene&, platform::scene::DisplayObject&)> hide;
};

// Built once on first use and returned by reference, so it stays valid for the whole run.
const std::vector<Hiding>& hidings() {
  static const std::vector<Hiding> all = {
      {"itself invisible", [](Scene&, platform::scene::DisplayObject& o) { o.setVisible(false); }},
      {"its parent invisible", [](Scene& s, platform::scene::DisplayObject&) { s.inner->setVisible(false); }},
      {"an ancestor invisible", [](Scene& s, platform::scene::DisplayObject&) { s.outer->setVisible(false); }},
      {"an ancestor of alpha 0", [](Scene& s, platform::scene::DisplayObject&) { s.outer->setAlpha(0); }},
      {"itself of alpha 0", [](Scene&, platform::scene::DisplayObject& o) { o.setAlpha(0); }},
      {"its branch off the stage",
       [](Scene& s, platform::scene::DisplayObject&) { s.host.stage().removeChild(s.outer.get()); }},
      {"never added", [](Scene&, platform::scene::DisplayObject& o) { o.removeFromParent(); }},
  };
  return all;
}

std::vector<std::shared_ptr<platform::scene::Texture>> threeFrames() {
  std::vector<std::shared_ptr<platform::scene::Texture>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(platform::scene::Texture::fromImage(platform::Image(2, 2)));
  return frames;
}

}  // namespace

TEST(Visibility, AnObjectIsDrawnOnlyOnTheStageOrNativeLayerWithEveryAncestorVisibleAndNotClear) {
  for (const Hiding& h : hidings()) {
    Scene s;
    auto quad = std::make_shared<Quad>(4, 4);
    s.place(quad);
    // Checked before hiding as well, or an object that was never drawn would pass the check below.
    EXPECT_TRUE(drawnOnScreen(*quad)) << h.name;
    h.hide(s, *quad);
    EXPECT_FALSE(drawnOnScreen(*quad)) << h.name;
  }
  Scene s;
  auto fading = std::make_shared<Quad>(4, 4);
  s.place(fading);
  fading->setAlpha(0);
  // The second argument leaves out the object's own alpha only. A tween that fades an object in
  // needs this, because its object starts out clear and is still about to be seen.
  EXPECT_TRUE(drawnOnScreen(*fading, false)) << "its own alpha left out";
  s.inner->setAlpha(0);
  EXPECT_FALSE(drawnOnScreen(*fading, false)) << "a clear parent still hides it";

  auto banner = std::make_shared<Quad>(4, 4);
  s.host.stage().nativeLayer().addChild(banner);
  EXPECT_TRUE(drawnOnScreen(*banner)) << "the native layer is drawn over the stage";
}

TEST(TurnNeed, APlayingClipAsksForEveryFrameWhereSeenAndForNothingHiddenOrStopped) {
  for (const Hiding& h : hidings()) {
    Scene s;
    auto clip = std::make_shared<MovieClip>(threeFrames(), 3);
    s.place(clip);
    EXPECT_EQ(clip->nextTurnSeconds(), kNoTurnNeeded) << "not playing yet";
    clip->play();
    // 0 asks for the very next frame, while kNoTurnNeeded means that the loop need not wake up for
    // this clip.
    EXPECT_EQ(clip->nextTurnSeconds(), 0) << h.name;
    h.hide(s, *clip);
    // A looping clip that nobody sees has no end to wait for, so it asks for nothing.
    EXPECT_EQ(clip->nextTurnSeconds(), kNoTurnNeeded) << h.name;

    // Played once, hidden: its end is due after the rest of its frames.
    clip->setLoop(false);
    clip->advanceTime(0.4);
    EXPECT_NEAR(clip->nextTurnSeconds(), 1.0 - 0.4, 1e-9) << h.name;
    clip->advanceTime(0.6);
    // Being hidden does not hold up the end; the clip stops playing on time.
    EXPECT_FALSE(clip->isPlaying()) << h.name;
    EXPECT_EQ(clip->nextTurnSeconds(), kNoTurnNeeded) << h.name;
  }
  Scene s;
  auto clip = std::make_shared<MovieClip>(threeFrames(), 3);
  s.place(clip);
  clip->play();
  clip->stop();
  EXPECT_EQ(clip->nextTurnSeconds(), kNoTurnNeeded) << "stopped in sight";
}

TEST(TurnNeed, ATweenOfAHiddenObjectAsksOnlyForItsEndAndASeenOneForEveryFrame) {
  for (const Hiding& h : hidings()) {
    Scene s;
    auto quad = std::make_shared<Quad>(4, 4);
    s.place(quad);
    Juggler juggler;
    auto tween = juggler.tween(quad, 2.0, "linear", {{"x", 100}});
    EXPECT_EQ(tween->nextTurnSeconds(), 0) << h.name;
    h.hide(s, *quad);
    // Nobody can see the steps in between, so the hidden tween needs a turn only at its end, 2.0 s
    // away and 1.5 s away after the next step.
    EXPECT_NEAR(tween->nextTurnSeconds(), 2.0, 1e-9) << h.name;
    juggler.advanceTime(0.5);
    EXPECT_NEAR(tween->nextTurnSeconds(), 1.5, 1e-9) << h.name;
    // The juggler holds just this tween, so its own need is the same.
    EXPECT_NEAR(juggler.nextTurnSeconds(), 1.5, 1e-9) << h.name;
  }
}

TEST(TurnNeed, WhatATweenDoesDecidesWhetherHidingItLetsTheLoopSleep) {
  struct Case {
    const char* name;
    std::function<TweenPtr(Juggler&, const std::shared_ptr<Quad>&)> make;
    // Both needs are in seconds from the start of the tween, as the test lets no time pass.
    double hiddenNeed;  // with the parent invisible
    double shownNeed;
  };
  const double never = kNoTurnNeeded;
  const Case cases[] = {
      {"in its delay",
       [](Juggler& j, auto& q) {
         auto t = j.tween(q, 1.0, "linear", {{"x", 5}});
         // Nothing changes before the delay is over, so the tween asks for that moment, seen or
         // not.
         t->delay(0.75);
         return t;
       },
       0.75, 0.75},
      {"three rounds, none done",
       [](Juggler& j, auto& q) {
         auto t = j.tween(q, 1.0, "linear", {{"y", 5}});
         // Hidden, the end of the last round counts: 3 rounds of 1 s are 3.0 s away.
         t->repeatCount(3);
         return t;
       },
       3.0, 0},
      {"forever",
       [](Juggler& j, auto& q) {
         auto t = j.tween(q, 1.0, "linear", {{"y", 5}});
         // Zero rounds means endless, so there is no end to ask for while hidden.
         t->repeatCount(0);
         return t;
       },
       never, 0},
      {"an update callback",
       [](Juggler& j, auto& q) {
         auto t = j.tween(q, 1.0, "linear", {{"x", 5}});
         // An update callback is due on every frame and may do anything, so hiding the object
         // saves no turns.
         t->onUpdate([] {});
         return t;
       },
       0, 0},
      {"a start callback not yet called",
       [](Juggler& j, auto& q) {
         auto t = j.tween(q, 1.0, "linear", {{"x", 5}});
         // The start callback is still owed and is due at once, whether or not the object is in
         // sight.
         t->onStart([] {});
         return t;
       },
       0, 0},
      {"accessors of its own",
       [](Juggler& j, auto& q) {
         auto t = std::make_shared<Tween>(q, 1.0);
         // With its own getter and setter the tween may change something other than the object, so
         // the object's visibility says nothing about whether the change is seen.
         t->animate([] { return 0.0; }, [](double) {}, 1.0);
         j.add(t);
         return t;
       },
       0, 0},
      {"nothing but a completion call",
       [](Juggler& j, auto& q) {
         auto t = std::make_shared<Tween>(q, 1.5);
         // No property is animated, so even in sight there is nothing to show before the
         // completion call at 1.5 s.
         t->onComplete([] {});
         j.add(t);
         return t;
       },
       1.5, 1.5},
  };
  for (const Case& c : cases) {
    Scene s;
    auto quad = std::make_shared<Quad>(4, 4);
    s.place(quad);
    Juggler juggler;
    auto tween = c.make(juggler, quad);
    // The shown need has to be read first, since the parent is hidden below and stays hidden.
    EXPECT_DOUBLE_EQ(tween->nextTurnSeconds(), c.shownNeed) << c.name;
    s.inner->setVisible(false);
    EXPECT_DOUBLE_EQ(tween->nextTurnSeconds(), c.hiddenNeed) << c.name;
  }
}

TEST(TurnNeed, AFadeInOfAClearObjectIsSeenButOneUnderAClearParentIsNot) {
  Scene s;
  auto quad = std::make_shared<Quad>(4, 4);
  s.place(quad);
  quad->setAlpha(0);
  Juggler juggler;
  auto fadeIn = juggler.tween(quad, 1.0, "linear", {{"alpha", 1}});
  auto slide = juggler.tween(quad, 1.0, "linear", {{"x", 10}});
  // The fade changes the very alpha that hides the object, so that alpha is left out and every
  // frame is wanted. The slide changes only x, which cannot be seen at alpha 0, so it asks just
  // for its end.
  EXPECT_EQ(fadeIn->nextTurnSeconds(), 0);
  EXPECT_DOUBLE_EQ(slide->nextTurnSeconds(), 1.0) << "a clear object moving is seen by nobody";
  EXPECT_EQ(juggler.nextTurnSeconds(), 0) << "the soonest need wins";
  s.inner->setAlpha(0);
  // The parent's alpha still counts: under a clear parent the fade cannot be seen and falls back
  // to its end, 1.0 s away.
  EXPECT_DOUBLE_EQ(fadeIn->nextTurnSeconds(), 1.0);
}

TEST(TurnNeed, DelayedCallsAskForTheirTimeAndAJugglerForItsSoonest) {
  Juggler juggler;
  EXPECT_EQ(juggler.nextTurnSeconds(), kNoTurnNeeded) << "empty";
  int calls = 0;
  auto late = juggler.delayCall(3.0, [&] { ++calls; });
  // The last argument is the number of rounds, here due at 0.5 s and 1.0 s.
  auto soon = juggler.repeatCall(
      0.5, [&] { ++calls; }, 2);
  EXPECT_DOUBLE_EQ(juggler.nextTurnSeconds(), 0.5);
  juggler.advanceTime(0.2);
  EXPECT_NEAR(soon->nextTurnSeconds(), 0.3, 1e-9);
  juggler.advanceTime(0.3);
  EXPECT_EQ(calls, 1);
  // 0.2 + 0.3 s complete the first round, and the wait starts again at the full interval.
  EXPECT_NEAR(soon->nextTurnSeconds(), 0.5, 1e-9) << "the next round";
  juggler.advanceTime(0.5);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(soon->nextTurnSeconds(), kNoTurnNeeded) << "both rounds done";
  // With the repeated call finished, the late one is the soonest: 3.0 - 1.0 s already passed.
  EXPECT_NEAR(juggler.nextTurnSeconds(), 2.0, 1e-9);
  late->cancel();
  EXPECT_EQ(late->nextTurnSeconds(), kNoTurnNeeded);
}
