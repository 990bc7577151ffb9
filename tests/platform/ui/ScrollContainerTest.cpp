/*
 * Turns scripted touches, scroll calls and frame time into scroll positions and checks them, along
 * with which of the stacked buttons still trigger. A touch first has to pass a drag threshold;
 * from that point the finger's travel moves the content, and the pressed button underneath loses
 * the touch. Past either end the content follows at half speed and eases back on the frame clock
 * after release, so tests call settle before they read a resting position. Stage coordinates are
 * the viewport's plus 100 both ways, and content sits at the negative of the scroll position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollContainer.h"

using platform::testing::TestHost;
using platform::ui::Button;
using platform::ui::ScrollContainer;
namespace scene = platform::scene;

namespace {

// A 200 x 300 viewport at (100, 100) over ten 200 x 100 buttons stacked: 1000 high, so the
// content scrolls from 0 to 700.
struct ScrollFixture : ::testing::Test {
  TestHost host;
  std::shared_ptr<ScrollContainer> scroller = std::make_shared<ScrollContainer>(host.app().juggler(), 200, 300);
  std::vector<std::shared_ptr<Button>> buttons;
  // One count for each button. Written with parentheses, since braces would make a vector of two
  // elements, 10 and 0.
  std::vector<int> triggered = std::vector<int>(10, 0);

  void SetUp() override {
    scroller->setPosition(100, 100);
    for (int i = 0; i < 10; ++i) {
      // Neighbours differ in colour, so a single pixel tells an even button from an odd one.
      const std::uint32_t colour = i % 2 ? 0x4040F0 : 0xF04040;
      auto button = std::make_shared<Button>(uitest::solid(200, 100, colour), uitest::solid(200, 100, 0x40F040));
      button->setY(i * 100);
      // The index is captured by value because the loop variable is gone when the button triggers.
      button->addEventListener(scene::events::TRIGGERED,
                               [this, i](scene::Event&) { ++triggered[static_cast<size_t>(i)]; });
      scroller->content()->addChild(button);
      buttons.push_back(button);
    }
    host.stage().addChild(scroller);
  }
  // Runs the frame clock a little past the ease back, so that rounding of frame steps can't leave
  // it unfinished.
  void settle() { host.advance(ScrollContainer::EASE_BACK_SECONDS + 0.1); }
  int totalTriggers() const {
    int sum = 0;
    for (int t : triggered) sum += t;
    return sum;
  }
};

TEST_F(ScrollFixture, ADragPastTheThresholdScrollsByTheFingersDistanceFromThere) {
  EXPECT_DOUBLE_EQ(scroller->maxVerticalScrollPosition(), 700);
  host.touchDown(200, 350);
  host.touchMove(200, 345);  // under the threshold: nothing moves yet
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 0);
  EXPECT_FALSE(scroller->isDragging());
  host.touchMove(200, 340);  // 10 units: now it is a scroll, measured from here
  EXPECT_TRUE(scroller->isDragging());
  // Measured from 340, where the drag began, and not from the first touch at 350: 340 - 140 = 200.
  host.touchMove(200, 140);
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 200);
  EXPECT_DOUBLE_EQ(scroller->content()->y(), -200);
  host.touchUp(200, 140);
  settle();
  // Within the range there is nothing to ease back, so the position stays where the finger left
  // it.
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 200);
  EXPECT_EQ(totalTriggers(), 0);
}

// One pull past an end. The position runs below 0 at the top and above 700 at the bottom while the
// finger holds it.
struct EndCase {
  const char* name;
  double startPosition;
  double fingerDelta;  // positive: the finger moves down, pulling the content down
  double whileHeld;    // the position with the finger still down
  double settled;
};

class ScrollEnds : public ScrollFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollEnds, PullingPastAnEndStretchesWithResistanceAndEasesBack) {
  const auto& c = GetParam();
  scroller->scrollTo(c.startPosition);
  host.touchDown(200, 250);
  // These 10 units only start the drag and scroll nothing, so the next move counts for exactly
  // fingerDelta.
  host.touchMove(200, 250 + (c.fingerDelta > 0 ? 10 : -10));
  host.touchMove(200, 250 + (c.fingerDelta > 0 ? 10 : -10) + c.fingerDelta);
  // Only the part past the end is halved. From 50, a pull of 150 uses 50 to reach the top and
  // turns the other 100 into -50; from 600, -300 gives 700 + 200 / 2 = 800.
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), c.whileHeld);
  host.touchUp(200, 250 + c.fingerDelta);
  host.advance(0.05);
  const double easing = scroller->verticalScrollPosition();
  // Shortly after release the position must have left the stretch without having arrived, which
  // rules out a jump.
  EXPECT_TRUE(easing != c.whileHeld && easing != c.settled) << easing;
  settle();
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), c.settled);
  EXPECT_EQ(totalTriggers(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, ScrollEnds,
                         ::testing::Values(EndCase{"PastTheTop", 0, 100, -50, 0},
                                           EndCase{"PastTheTopFromTheMiddle", 50, 150, -50, 0},
                                           EndCase{"PastTheBottom", 700, -120, 760, 700},
                                           EndCase{"PastTheBottomFromTheMiddle", 600, -300, 800, 700}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ScrollFixture, AScrollCancelsThePressedButtonAndAPlainTapStillTriggers) {
  host.touchDown(200, 150);  // on button 0
  EXPECT_TRUE(buttons[0]->isPressed());
  host.touchMove(200, 130);
  EXPECT_FALSE(buttons[0]->isPressed());  // the scroll took the touch
  // Measured from 130, this pulls the content past the top, so it is still stretched when the
  // finger lifts and the next touch comes down.
  host.touchMove(200, 150);               // back where it began, but it is a scroll now
  EXPECT_FALSE(buttons[0]->isPressed());
  host.touchUp(200, 150);
  EXPECT_EQ(totalTriggers(), 0);

  host.touchDown(200, 150);
  host.touchMove(203, 145);  // a finger's wobble under the threshold
  host.touchUp(203, 145);
  EXPECT_EQ(triggered[0], 1);
  // The tap caught the content while it eased back from past the top; it still comes to rest.
  settle();
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 0);
}

TEST_F(ScrollFixture, TapsReachTheButtonNowUnderTheFingerAfterAScroll) {
  host.drag(200, 380, 200, 120);
  settle();
  const double position = scroller->verticalScrollPosition();
  ASSERT_GT(position, 200);
  host.tap(200, 110);  // the first row of the viewport
  // The tap is 10 below the viewport's top edge. At position 250, for example, (10 + 250) / 100
  // gives button 2.
  const int expected = static_cast<int>((10 + position) / 100);
  EXPECT_EQ(triggered[static_cast<size_t>(expected)], 1);
  EXPECT_EQ(totalTriggers(), 1);
}

TEST_F(ScrollFixture, TheViewportClipsTheContentAndTakesTouchesOnItsEmptyParts) {
  const auto frame = host.frame();
  EXPECT_TRUE(uitest::near(uitest::pixel(frame, 150, 350), 0xF04040));  // button 2 inside
  EXPECT_TRUE(uitest::near(uitest::pixel(frame, 150, 450), 0x000000));  // button 3 cut away
  // Clipping applies to touches as well: button 3 lies at this point in the content, but the stage
  // gets the hit.
  EXPECT_EQ(host.stage().hitTest({150, 450}), &host.stage());

  // Content narrower than the viewport still scrolls when dragged beside it.
  for (auto& b : buttons) b->setScaleX(0.5);
  // The narrowed buttons end at stage x 200, so no child is at 250 and the container itself takes
  // the touch.
  EXPECT_EQ(host.stage().hitTest({250, 200}), scroller.get());
  host.drag(250, 390, 250, 190);
  settle();
  EXPECT_GT(scroller->verticalScrollPosition(), 100);
}

TEST_F(ScrollFixture, WheelAndProgrammaticScrollsAreClamped) {
  struct Case {
    double by;
    double expected;
  };
  // The steps build on one another: 120 + 500 = 620, another 500 stops at 700, and 30 back gives
  // 670. Unlike a finger, these calls don't stretch past the ends.
  const Case wheel[] = {{-50, 0}, {120, 120}, {500, 620}, {500, 700}, {-30, 670}};
  for (const auto& c : wheel) {
    scroller->scrollBy(c.by);
    EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), c.expected) << "by " << c.by;
  }
  scroller->scrollTo(-10);
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 0);
  // The target is clamped to 700 before the easing, which is why the position later rests there
  // exactly.
  scroller->scrollTo(5000, 0.3);
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 0);  // eases there on the frame clock
  host.advance(0.15);
  EXPECT_GT(scroller->verticalScrollPosition(), 0);
  host.advance(0.2);
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 700);
}

TEST_F(ScrollFixture, ShortContentDoesNotScrollAndHorizontalNeedsEnabling) {
  // Two buttons make 200 of content in a 300 high viewport; the range is then 0 and not negative.
  for (size_t i = 2; i < buttons.size(); ++i) buttons[i]->removeFromParent();
  EXPECT_DOUBLE_EQ(scroller->maxVerticalScrollPosition(), 0);
  host.drag(200, 150, 200, 110);
  host.drag(200, 150, 200, 190);
  settle();
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 0);

  // Leaves 600 - 200 = 400 of sideways range, which must stay unused until horizontal scrolling is
  // switched on.
  buttons[0]->setScaleX(3);  // 600 wide in a 200 wide viewport
  host.drag(250, 150, 150, 150);
  EXPECT_DOUBLE_EQ(scroller->horizontalScrollPosition(), 0);
  scroller->setHorizontalScrollEnabled(true);
  host.touchDown(250, 150);
  // Uses up the threshold, so that the next move scrolls by exactly 240 - 140 = 100.
  host.touchMove(240, 150);
  host.touchMove(140, 150);
  host.touchUp(140, 150);
  EXPECT_DOUBLE_EQ(scroller->horizontalScrollPosition(), 100);
  EXPECT_DOUBLE_EQ(scroller->content()->x(), -100);
}

TEST_F(ScrollFixture, AnInnerScrollerTakesTheDragFromTheOuterOne) {
  auto inner = std::make_shared<ScrollContainer>(host.app().juggler(), 200, 100);
  // 400 high in a 100 high viewport, so the inner scroller has room of its own and the drag stays
  // short of its end.
  auto tall = std::make_shared<scene::Quad>(200, 400, 0x808080);
  inner->content()->addChild(tall);
  buttons[1]->removeFromParent();
  // Fills the gap left by button 1, at stage y 200 to 300, where the touch below comes down.
  inner->setY(100);
  scroller->content()->addChild(inner);
  host.touchDown(200, 250);  // on the inner scroller
  host.touchMove(200, 240);
  host.touchMove(200, 190);
  host.touchUp(200, 190);
  EXPECT_DOUBLE_EQ(inner->verticalScrollPosition(), 50);
  EXPECT_DOUBLE_EQ(scroller->verticalScrollPosition(), 0);
}

}  // namespace
