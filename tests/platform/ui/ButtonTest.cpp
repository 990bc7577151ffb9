/*
 * Drives a button through simulated touches on a test host and checks three things: how often it
 * triggers, whether it counts as pressed, and which colour the rendered frame shows. The fixture
 * places the button on the stage and counts its trigger events, so a test only sends touches, then
 * reads the counter or a pixel. Each state has its own flat colour, which lets one pixel tell
 * which picture is drawn. Gestures that differ just in their path run from a table; the other
 * tests cover appearance, layout, event bubbling and interruption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"
#include "platform/ui/Button.h"

using platform::testing::TestHost;
using platform::ui::Button;
namespace scene = platform::scene;

namespace {

constexpr std::uint32_t UP = 0x2040C0, DOWN = 0xC04020, DISABLED = 0x808080, STAGE = 0x000000;

// A 200 x 100 button at (100, 100) on a black stage, counting its triggers.
struct ButtonFixture : ::testing::Test {
  TestHost host;
  std::shared_ptr<Button> button = std::make_shared<Button>(uitest::solid(200, 100, UP), uitest::solid(200, 100, DOWN));
  int triggered = 0;

  void SetUp() override {
    host.stage().setColor(STAGE);
    button->setPosition(100, 100);
    button->addEventListener(scene::events::TRIGGERED, [this](scene::Event&) { ++triggered; });
    host.stage().addChild(button);
  }
  // Takes a new frame on each call, so a state change made between two calls shows up in the
  // second.
  std::uint32_t shownAt(int x, int y) { return uitest::pixel(host.frame(), x, y); }
};

struct Gesture {
  const char* name;
  std::vector<platform::Point> path;  // down at the first point, moves, up at the last
  int expectedTriggers;
};

// ButtonFixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ButtonGestures : public ButtonFixture, public ::testing::WithParamInterface<Gesture> {};

TEST_P(ButtonGestures, TriggersOnlyWhenATouchThatBeganOnItEndsOnIt) {
  const auto& path = GetParam().path;
  host.touchDown(path.front().x, path.front().y);
  // Sends the points between the first and the last, so a two-point path has no move at all.
  // Writing i + 1 < size() avoids subtracting from an unsigned size. The path must not be empty,
  // as front() and back() are read.
  for (size_t i = 1; i + 1 < path.size(); ++i) host.touchMove(path[i].x, path[i].y);
  host.touchUp(path.back().x, path.back().y);
  EXPECT_EQ(triggered, GetParam().expectedTriggers);
  EXPECT_FALSE(button->isPressed());
}

// The button covers x from 100 up to 300, with 300 itself outside, so ending at (300, 150) must
// not trigger. SlidesOffAndBack and BeganElsewhere repeat their last point so that a move reaches
// it before the finger lifts there.
INSTANTIATE_TEST_SUITE_P(
    Touches, ButtonGestures,
    ::testing::Values(Gesture{"Tap", {{150, 150}, {150, 150}}, 1},
                      Gesture{"WobbleInside", {{150, 150}, {290, 195}, {160, 140}}, 1},
                      Gesture{"EndsOutside", {{150, 150}, {200, 150}, {350, 150}}, 0},
                      Gesture{"EndsJustPastTheEdge", {{150, 150}, {300, 150}}, 0},
                      Gesture{"SlidesOffAndBack", {{150, 150}, {400, 400}, {120, 120}, {120, 120}}, 1},
                      Gesture{"BeganElsewhere", {{50, 50}, {150, 150}, {150, 150}}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ButtonFixture, ShowsTheDownPictureOnlyWhileTheFingerIsOverIt) {
  EXPECT_TRUE(uitest::near(shownAt(150, 150), UP));
  host.touchDown(150, 150);
  EXPECT_EQ(button->currentTexture(), button->downState());
  EXPECT_TRUE(uitest::near(shownAt(150, 150), DOWN));
  host.touchMove(500, 500);
  EXPECT_TRUE(uitest::near(shownAt(150, 150), UP));
  // Coming back over the button restores the down picture without a new touch, and the lift that
  // follows still triggers once.
  host.touchMove(290, 190);
  EXPECT_TRUE(uitest::near(shownAt(150, 150), DOWN));
  host.touchUp(290, 190);
  EXPECT_TRUE(uitest::near(shownAt(150, 150), UP));
  EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonFixture, WithoutADownPictureTheUpPictureStaysWhilePressed) {
  button->setDownState(nullptr);
  host.touchDown(150, 150);
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(uitest::near(shownAt(150, 150), UP));
}

TEST_F(ButtonFixture, ChangingTheUpPictureShowsAtOnce) {
  // The two-state picture buttons swap both pictures to show their value.
  auto other = uitest::solid(200, 100, 0x10A010);
  // Both pictures are replaced, since the second check presses the button and would otherwise see
  // the old down colour.
  button->setUpState(other);
  button->setDownState(other);
  EXPECT_TRUE(uitest::near(shownAt(150, 150), 0x10A010));
  host.touchDown(150, 150);
  EXPECT_TRUE(uitest::near(shownAt(150, 150), 0x10A010));
}

TEST_F(ButtonFixture, DisabledButtonIsFadedAndIgnoresTouches) {
  button->setEnabled(false);
  // Halving each channel of 0x2040C0 gives 0x10, 0x20 and 0x60.
  EXPECT_TRUE(uitest::near(shownAt(150, 150), 0x102060));  // the up picture at half alpha on black
  host.touchDown(150, 150);
  EXPECT_FALSE(button->isPressed());
  EXPECT_TRUE(uitest::near(shownAt(150, 150), 0x102060));
  host.touchUp(150, 150);
  EXPECT_EQ(triggered, 0);

  // A disabled picture of its own is drawn at full strength; with the fade still applied, 0x808080
  // would show as about 0x404040.
  button->setDisabledState(uitest::solid(200, 100, DISABLED));
  EXPECT_TRUE(uitest::near(shownAt(150, 150), DISABLED));

  button->setEnabled(true);
  EXPECT_TRUE(uitest::near(shownAt(150, 150), UP));
  host.tap(150, 150);
  EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonFixture, DisablingWhilePressedLetsGoWithoutTriggering) {
  host.touchDown(150, 150);
  button->setEnabled(false);
  // Enabled again before the lift, so the zero count proves that disabling dropped the press, not
  // merely that a disabled button ignores the lift.
  button->setEnabled(true);
  host.touchUp(150, 150);
  EXPECT_EQ(triggered, 0);
}

TEST_F(ButtonFixture, ScaleWhenDownShrinksAroundTheCentreAndKeepsTheTouchArea) {
  button->setScaleWhenDown(0.8);
  host.touchDown(105, 105);  // near the corner, outside the shrunk picture
  // 200 x 100 at 0.8 is 160 x 80. The 40 and 20 left over are split evenly between the sides,
  // which moves the corner from (100, 100) to (120, 110).
  EXPECT_EQ(button->getBounds(&host.stage()), (platform::Rect{120, 110, 160, 80}));
  EXPECT_TRUE(uitest::near(shownAt(105, 105), STAGE));
  host.touchMove(106, 106);  // still over the button at rest: stays pressed
  EXPECT_TRUE(button->isPressed());
  host.touchUp(106, 106);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(button->getBounds(&host.stage()), (platform::Rect{100, 100, 200, 100}));
}

TEST_F(ButtonFixture, LabelIsCentredAndTakesTouchesForTheButton) {
  auto label = std::make_shared<scene::Quad>(40, 20, 0xFFFFFF);
  button->setLabel(label);
  // Bounds are in the button's own space: (200 - 40) / 2 = 80 and (100 - 20) / 2 = 40. On the
  // stage the label's centre is therefore (200, 150), the point sampled and tapped below.
  EXPECT_EQ(label->getBounds(button.get()), (platform::Rect{80, 40, 40, 20}));
  EXPECT_TRUE(uitest::near(shownAt(200, 150), 0xFFFFFF));
  host.tap(200, 150);
  EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonFixture, TriggeredBubblesToTheContainer) {
  int seenAbove = 0;
  host.stage().addEventListener(scene::events::TRIGGERED, [&](scene::Event& e) {
    // The listener sits on the stage, yet the event's target is still the button that sent it.
    if (e.target() == button.get()) ++seenAbove;
  });
  host.tap(150, 150);
  EXPECT_EQ(seenAbove, 1);
}

}  // namespace

TEST_F(ButtonFixture, APressCutShortByGoingToTheBackgroundTriggersNothing) {
  host.touchDown(150, 150);
  ASSERT_TRUE(button->isPressed());
  std::vector<scene::TouchPhase> phases;
  // Added after the touch went down, so the list holds just what going to the background causes: a
  // single cancelled touch, with no ended phase.
  button->addEventListener(scene::events::TOUCH, [&](scene::Event& e) {
    for (const auto& t : static_cast<scene::TouchEvent&>(e).touches()) phases.push_back(t.phase);
  });
  host.sendToBackground();
  EXPECT_EQ(phases, (std::vector<scene::TouchPhase>{scene::TouchPhase::Cancelled}));
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(triggered, 0);
  // The stage must forget the cancelled touch as well; the tap after returning then counts as a
  // fresh press and triggers once.
  EXPECT_EQ(host.stage().activeTouchCount(), 0);
  host.bringToForeground();
  host.tap(150, 150);
  EXPECT_EQ(triggered, 1);
}
