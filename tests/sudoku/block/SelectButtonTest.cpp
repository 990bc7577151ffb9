/*
 * Checks a number button in two ways: by tapping it on the shared headless stage and by reading
 * its state after a chain of calls. The tap tests go through the host, so a touch has to find the
 * button's image before the listener counts it. The table tests never put their button on the
 * stage; they call its state methods in order and compare opacity and touchability with the
 * expected values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "platform/scene/Touch.h"

using boardtest::BoardFixture;
using sudoku::view::game::SelectButton;
using sudoku::view::game::SelectButtonPtr;
namespace scene = platform::scene;

namespace {

// A number button at (100, 200) on the stage that counts the touches ending on its image, as
// the mediator listens to them.
struct ButtonFixture : BoardFixture {
  SelectButtonPtr button = std::make_shared<SelectButton>();
  int endedTouches = 0;

  // The listener captures this fixture, and the host outlives it; the base TearDown empties the
  // stage, so a later test's taps cannot reach this button.
  void SetUp() override {
    BoardFixture::SetUp();
    button->initialize(100, 200, 7);
    host.stage().addChild(button);
    button->image()->addEventListener(scene::events::TOUCH, [this](scene::Event& event) {
      auto& touch = static_cast<scene::TouchEvent&>(event);
      // Only a touch that ended on the image counts, so one tap adds one, whatever other phases it
      // passes through.
      if (touch.getTouch(button->image().get(), scene::TouchPhase::Ended)) ++endedTouches;
    });
  }
  void tapCentre() { host.tap(100 + SelectButton::WIDTH / 2, 200 + SelectButton::HEIGHT / 2); }
};

TEST_F(ButtonFixture, InitializePlacesAndLabelsTheButton) {
  EXPECT_DOUBLE_EQ(button->x(), 100);
  EXPECT_DOUBLE_EQ(button->y(), 200);
  EXPECT_EQ(button->number, 7);
  EXPECT_EQ(button->label()->text(), "7");
  EXPECT_DOUBLE_EQ(button->image()->width(), 58);
  EXPECT_DOUBLE_EQ(button->image()->height(), 64);
  // The number is centred in the face.
  const auto glyphs = button->label()->textBounds();
  EXPECT_GT(glyphs.width, 0);
  EXPECT_NEAR(glyphs.x + glyphs.width / 2, SelectButton::WIDTH / 2, 1.5);
  EXPECT_NEAR(glyphs.y + glyphs.height / 2, SelectButton::HEIGHT / 2, 3);

  // A second initialize on the same button must replace both the number and the text.
  button->initialize(8, 70, 16);
  EXPECT_EQ(button->number, 16);
  EXPECT_EQ(button->label()->text(), "16");
}

TEST_F(ButtonFixture, ATouchOnTheButtonReachesItsImage) {
  tapCentre();
  EXPECT_EQ(endedTouches, 1);
  host.tap(100 + 3, 200 + 3);
  EXPECT_EQ(endedTouches, 2) << "the corner of the face counts too";
  host.tap(100 + SelectButton::WIDTH + 4, 200 + 4);
  EXPECT_EQ(endedTouches, 2) << "next to the face";
}

TEST_F(ButtonFixture, ADisabledButtonIgnoresTouchesUntilEnabled) {
  button->disabled();
  tapCentre();
  tapCentre();
  EXPECT_EQ(endedTouches, 0);
  // Selecting changes opacity too, so this pair checks that neither call turns touchability back
  // on.
  button->select();
  button->unselect();
  tapCentre();
  EXPECT_EQ(endedTouches, 0) << "selecting does not wake a disabled button";
  button->enabled();
  tapCentre();
  EXPECT_EQ(endedTouches, 1);
}

// Selection fades the image and disabling fades the whole button, so the two opacities are checked
// apart.
struct Looks {
  double imageAlpha, buttonAlpha;
  bool imageTouchable;
};

struct StepsCase {
  const char* name;
  std::vector<void (SelectButton::*)()> steps;
  Looks looks;
};

class ButtonStates : public BoardFixture, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(ButtonStates, LookAndTouchabilityFollowTheLastStep) {
  auto button = std::make_shared<SelectButton>();
  button->initialize(0, 0, 3);
  // shared_ptr has no ->* operator, hence the raw pointer. An empty list leaves the button as
  // initialize made it.
  for (auto step : GetParam().steps) (button.get()->*step)();
  EXPECT_DOUBLE_EQ(button->image()->alpha(), GetParam().looks.imageAlpha);
  EXPECT_DOUBLE_EQ(button->alpha(), GetParam().looks.buttonAlpha);
  EXPECT_EQ(button->image()->touchable(), GetParam().looks.imageTouchable);
  EXPECT_FALSE(button->label()->touchable()) << "the text never takes the image's touches";
}

// DisabledWhileSelected traces both opacities: select sets the image to 0.6, then disabled puts it
// back to 1 and the button to 0.1. The names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Steps, ButtonStates,
    ::testing::Values(
        StepsCase{"Initialized", {}, {1, 1, true}}, StepsCase{"Selected", {&SelectButton::select}, {0.6, 1, true}},
        StepsCase{"Unselected", {&SelectButton::select, &SelectButton::unselect}, {1, 1, true}},
        StepsCase{"DisabledWhileSelected", {&SelectButton::select, &SelectButton::disabled}, {1, 0.1, false}},
        StepsCase{"DisabledTwice", {&SelectButton::disabled, &SelectButton::disabled}, {1, 0.1, false}},
        StepsCase{"EnabledAgain", {&SelectButton::disabled, &SelectButton::enabled}, {1, 1, true}},
        StepsCase{"EnabledWhileSelected", {&SelectButton::select, &SelectButton::enabled}, {1, 1, true}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
