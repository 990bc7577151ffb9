#pragma once
// The whole program started headless on the lobby, with its own private storage, a record of
// the navigation and sound events on the bus, and helpers to reach the settings pop-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sudoku/configuration/Const.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/ConfigView.h"
#include "sudoku/view/FeedbackView.h"
#include "sudoku/view/RulesView.h"
#include "support/ProgramHarness.h"

namespace settings {

namespace fs = std::filesystem;

// The rows of the settings list, by item index.
enum Row { RATE = 0, FEEDBACK = 1, RULES = 2, SOUNDS = 3, LOOK = 4, VERSION = 5 };

class RunningProgram : public test_support::ProgramHarness {
 public:
  // Longer than any page turn.
  static constexpr double SETTLE_SECONDS = 1.0;

  // A given data folder is used as it is, so that a second run sees what the first one stored.
  explicit RunningProgram(const std::string& language = "en", const std::string& appDirectory = "",
                          int stageWidth = 640, int stageHeight = 960, const fs::path& dataDir = {})
      : RunningProgram(optionsFor(language, appDirectory, stageWidth, stageHeight, dataDir)) {}
  explicit RunningProgram(const test_support::ProgramOptions& options) : ProgramHarness(options) {
    start();
    if (!runUntilShown("lobby")) {
      ADD_FAILURE() << "the lobby never showed";
      return;
    }
    recordSent();
  }

  sudoku::view::ConfigView& settingsView() { return *mediators().config->view; }
  sudoku::view::RulesView& rulesView() { return *mediators().rules->view; }
  sudoku::view::FeedbackView& feedbackView() { return *mediators().feedback->view; }
  sudoku::view::BaseView* top() {
    const auto& popUps = navigation().popUpsAdded();
    return popUps.empty() ? nullptr : popUps.back().get();
  }

  void settle() { host.advance(SETTLE_SECONDS); }
  // The settings turned open over the lobby, with nothing recorded yet.
  void openSettings() {
    navigate(sudoku::events::ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS);
    settle();
    sent.clear();
  }

  // Taps the middle of `control` where it lies on the stage now.
  void tapOn(const platform::scene::DisplayObject& control) { tap(control); }
  // Taps a row of the list away from its accessory, a third of the way in from the label's side.
  void tapRow(int item) {
    const auto row = settingsView().groupList()->itemRow(item);
    if (!row) {
      ADD_FAILURE() << "no row " << item;
      return;
    }
    const platform::Rect r = row->getBounds(&host.stage());
    const double s = host.designScale();
    const bool rightToLeft = settingsView().groupList()->rightToLeft();
    const double x = rightToLeft ? r.x + r.width * 2 / 3 : r.x + r.width / 3;
    host.tap(x / s, (r.y + r.height / 2) / s);
  }

 private:
  static test_support::ProgramOptions optionsFor(const std::string& language, const std::string& appDirectory,
                                                 int stageWidth, int stageHeight, const fs::path& dataDir) {
    test_support::ProgramOptions options;
    options.language = language;
    options.appDirectory = appDirectory;
    options.stageWidth = stageWidth;
    options.stageHeight = stageHeight;
    options.dataDir = dataDir;
    return options;
  }

  void recordSent() {
    using sudoku::events::ScreenNavigationEvent;
    using sudoku::events::SoundEvent;
    record({ScreenNavigationEvent::NAVIGATE_TO_FEEDBACK_SCREENS, ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS,
            ScreenNavigationEvent::REMOVE_POPUP_SCREENS, SoundEvent::UPDATE_AUDIOCONFIG});
  }
};

}  // namespace settings
