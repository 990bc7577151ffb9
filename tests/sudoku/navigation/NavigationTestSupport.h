#pragma once
// The whole program started headless in a test host, run past the loading screen and the first
// page turn, so that every test starts on the lobby with all screens built.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "support/ProgramHarness.h"

namespace navtest {

using sudoku::events::ScreenNavigationEvent;
using sudoku::view::BaseViewPtr;

// Far longer than the atlas load, the 0.15 s before the registry, the 1 s of the loading screen
// and the page turn to the lobby together.
constexpr double kLongestStart = 10;
// A little more than one page turn.
constexpr double kTurnSeconds = 0.75;

class ProgramFixture : public ::testing::Test {
 public:
  explicit ProgramFixture(int stageWidth = 640, int stageHeight = 960) : harness(optionsFor(stageWidth, stageHeight)) {}

  void SetUp() override {
    harness.start();
    ASSERT_TRUE(harness.runUntilShown("lobby", kLongestStart)) << "the lobby did not come up";
    harness.listen({sudoku::events::SoundEvent::PLAY_EFFECT}, [this](platform::scene::Event& e) {
      sounds.push_back(static_cast<sudoku::events::SoundEvent&>(e).sound);
    });
  }

  sudoku::controller::ScreenNavigationController& nav() { return harness.navigation(); }
  platform::scene::EventDispatcher& dispatcher() { return harness.bus(); }
  // The screens' parent.
  platform::scene::DisplayObjectContainer& root() { return *harness.root(); }
  BaseViewPtr screen(const std::string& name) { return nav().screen(name); }

  void navigate(const char* type, sudoku::view::BaseView* view = nullptr, bool forceRemove = true,
                bool withAnimation = true) {
    harness.navigate(type, view, forceRemove, withAnimation);
  }

  // Position among the root's children; higher is drawn above.
  int depth(const BaseViewPtr& view) { return root().childIndex(view.get()); }
  bool shown(const BaseViewPtr& view) { return view->visible() && view->touchable(); }

  // Before the harness: the program's bus writes into it until the program is gone.
  std::vector<std::string> sounds;
  test_support::ProgramHarness harness;
  platform::testing::TestHost& host = harness.host;
  const std::vector<std::string>& logLines = harness.log().lines();

 private:
  static test_support::ProgramOptions optionsFor(int stageWidth, int stageHeight) {
    test_support::ProgramOptions options;
    options.stageWidth = stageWidth;
    options.stageHeight = stageHeight;
    options.captureLog = true;
    return options;
  }
};

}  // namespace navtest
