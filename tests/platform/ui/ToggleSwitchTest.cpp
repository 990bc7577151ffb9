/*
 * Taps a toggle switch or sets it from code, then compares its value, the number of CHANGE events
 * and what is on screen. The value and the event come at once, while the thumb of a tapped switch
 * travels over later frames, so tests advance the clock before they check where it rests. The
 * switch sits at (100, 100) on the stage; the thumb's x runs from 0 when off to 80 when on. Pixels
 * are sampled from the part of the track that the thumb leaves free.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"
#include "platform/ui/ToggleSwitch.h"

using platform::testing::TestHost;
using platform::ui::ToggleSwitch;
using platform::ui::ToggleSwitchSkin;
namespace scene = platform::scene;

namespace {

constexpr std::uint32_t ON = 0x30B030, OFF = 0xB03030, THUMB = 0xF0F0F0;

// The settings' proportions: a 138 x 58 on track, a 140 x 58 off track, a 58 x 60 thumb.
ToggleSwitchSkin twoTracks() {
  return {uitest::solid(138, 58, ON), uitest::solid(140, 58, OFF), uitest::solid(58, 60, THUMB)};
}

struct ToggleFixture : ::testing::Test {
  TestHost host;
  std::shared_ptr<ToggleSwitch> toggle;
  int changes = 0;

  // Listens only after construction, so the starting value isn't counted as a change. SetUp has
  // already called this once; a test that calls it again must first take the earlier switch off
  // the stage.
  void make(ToggleSwitchSkin skin, bool selected) {
    toggle = std::make_shared<ToggleSwitch>(host.app().juggler(), std::move(skin), selected);
    toggle->setPosition(100, 100);
    toggle->addEventListener(scene::events::CHANGE, [this](scene::Event&) { ++changes; });
    host.stage().addChild(toggle);
  }
  void SetUp() override { make(twoTracks(), false); }
  std::uint32_t shownAt(int x, int y) { return uitest::pixel(host.frame(), x, y); }
};

TEST_F(ToggleFixture, TapFlipsTheValueAndTheThumbSlidesToTheOtherEnd) {
  EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 0);
  // The 60 high thumb is centred on the 58 high track, so it sticks out by 1 above and below.
  EXPECT_DOUBLE_EQ(toggle->thumb()->y(), -1);
  host.tap(150, 130);
  EXPECT_TRUE(toggle->isSelected());
  EXPECT_EQ(changes, 1);
  host.advance(0.05);
  const double midway = toggle->thumb()->x();
  EXPECT_GT(midway, 0);
  // Strictly between the ends: the thumb has set off but hasn't jumped.
  EXPECT_LT(midway, 80);
  host.advance(ToggleSwitch::THUMB_SLIDE_SECONDS);
  EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 80);  // 138 - 58: flush with the on track's right end
  // 20 units into the track, left of the thumb, which now covers stage x 180 to 238.
  EXPECT_TRUE(uitest::near(shownAt(120, 130), ON));
  EXPECT_TRUE(uitest::near(shownAt(210, 130), THUMB));

  host.tap(150, 130);
  host.advance(ToggleSwitch::THUMB_SLIDE_SECONDS + 0.05);
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(changes, 2);
  EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 0);
  EXPECT_EQ(toggle->track()->texture()->width(), 140);
  // The thumb is back at stage x 100 to 158, so 230 shows bare track.
  EXPECT_TRUE(uitest::near(shownAt(230, 130), OFF));
}

TEST_F(ToggleFixture, ATapDuringTheSlideTurnsTheThumbBackFromWhereItIs) {
  host.tap(150, 130);
  host.advance(0.05);
  const double midway = toggle->thumb()->x();
  host.tap(150, 130);
  host.advance(0.02);
  // The thumb must move back from where it was caught; had it first jumped to 80, it would still
  // be right of midway.
  EXPECT_LT(toggle->thumb()->x(), midway);
  host.advance(ToggleSwitch::THUMB_SLIDE_SECONDS);
  EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 0);
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(changes, 2);
}

TEST_F(ToggleFixture, SetterRaisesChangeOnlyForANewValueAndTheSilentSetterNever) {
  // One call and the state right after it. The steps share one switch, so changesAfter is a
  // running total and their order matters.
  struct Step {
    enum { Set, SetAnimated, Silent } how;
    bool value;
    int changesAfter;
    double thumbAtOnce;  // thumb position right after the call, before any frame
  };
  const Step steps[] = {
      {Step::Set, true, 1, 80},                                      // placed at once
      {Step::Set, true, 1, 80},                                      // the same value: nothing
      {Step::Silent, false, 1, 0},                                   // a stored setting shown quietly
      {Step::Silent, false, 1, 0}, {Step::SetAnimated, true, 2, 0},  // slides from where it was
  };
  for (const auto& step : steps) {
    if (step.how == Step::Silent) {
      toggle->setSelectedSilently(step.value);
    } else {
      toggle->setSelected(step.value, step.how == Step::SetAnimated);
    }
    EXPECT_EQ(toggle->isSelected(), step.value);
    EXPECT_EQ(changes, step.changesAfter);
    EXPECT_DOUBLE_EQ(toggle->thumb()->x(), step.thumbAtOnce);
  }
  // The last step was animated and had only begun, so it needs the clock to reach the end.
  host.advance(ToggleSwitch::THUMB_SLIDE_SECONDS);
  EXPECT_DOUBLE_EQ(toggle->thumb()->x(), 80);
}

TEST_F(ToggleFixture, OneTrackPictureIsTintedPerState) {
  toggle->removeFromParent();
  // With no off track the white picture serves both states, and the two last colours tint it:
  // green for on, blue for off. White times a tint is the tint itself, so the pixels can be
  // compared directly.
  ToggleSwitchSkin tinted{uitest::solid(138, 58, 0xFFFFFF), nullptr, uitest::solid(58, 60, THUMB), 0x00FF00, 0x0000FF};
  // Passes a copy, so that tinted still holds the texture compared at the end.
  make(tinted, true);
  EXPECT_TRUE(uitest::near(shownAt(120, 130), 0x00FF00));
  toggle->setSelected(false);
  EXPECT_TRUE(uitest::near(shownAt(220, 130), 0x0000FF));
  EXPECT_EQ(toggle->track()->texture(), tinted.onTrack);
}

TEST_F(ToggleFixture, StateLabelsShowInTheFreePartOfTheTrack) {
  auto onText = std::make_shared<scene::Quad>(30, 20, 0x000000);
  auto offText = std::make_shared<scene::Quad>(30, 20, 0x000000);
  toggle->setOnLabel(onText);
  toggle->setOffLabel(offText);
  EXPECT_FALSE(onText->visible());
  EXPECT_TRUE(offText->visible());
  // The free part runs from the thumb's right edge to the track's end: (58 + 140) / 2 - 15 = 84,
  // and (58 - 20) / 2 = 19 down.
  EXPECT_EQ(offText->getBounds(toggle.get()), (platform::Rect{84, 19, 30, 20}));  // centred in 58..140
  toggle->setSelected(true);
  EXPECT_TRUE(onText->visible());
  EXPECT_FALSE(offText->visible());
  // With the thumb at 80 the free part is on the left: 80 / 2 - 15 = 25.
  EXPECT_EQ(onText->getBounds(toggle.get()), (platform::Rect{25, 19, 30, 20}));  // centred in 0..80
  // Under the thumb, which slides over them.
  EXPECT_LT(toggle->childIndex(onText.get()), toggle->childIndex(toggle->thumb().get()));
}

TEST_F(ToggleFixture, DisabledSwitchIgnoresTaps) {
  toggle->setEnabled(false);
  host.tap(150, 130);
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(changes, 0);
}

TEST_F(ToggleFixture, ATouchThatEndsOffTheSwitchChangesNothing) {
  // Starts on the switch and ends far outside its 140 x 58 area.
  host.drag(150, 130, 400, 400);
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(changes, 0);
}

}  // namespace
