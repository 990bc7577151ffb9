#pragma once
// The whole program started headless in one language, with its own private storage, a record
// of what the screens put on the bus, and helpers to reach the screens' controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/locale/TLFSprite.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/view/BaseView.h"
#include "support/ProgramHarness.h"

namespace pauseend {

class RunningGame : public test_support::ProgramHarness {
 public:
  explicit RunningGame(const std::string& language = "en") : ProgramHarness(optionsFor(language)) {
    start();
    if (!runUntilShown("lobby")) {
      ADD_FAILURE() << "the lobby never showed";
      return;
    }
    recordSent();
  }

  // Long enough for any page turn to end.
  void settle() { host.advance(1.0); }

  // Taps the middle of `control` where it is on the stage now.
  void tapOn(const platform::scene::DisplayObject& control) { tap(control); }

 private:
  static test_support::ProgramOptions optionsFor(const std::string& language) {
    test_support::ProgramOptions options;
    options.language = language;
    return options;
  }

  void recordSent() {
    using sudoku::events::GameEvent;
    using sudoku::events::ScreenNavigationEvent;
    using sudoku::events::SoundEvent;
    record({GameEvent::RESUME_GAME, GameEvent::SAVE_GAME, GameEvent::LEAVE_GAME, GameEvent::NEW_GAME,
            ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS, ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS,
            ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS, ScreenNavigationEvent::REMOVE_POPUP_SCREENS,
            SoundEvent::UPDATE_AUDIOCONFIG, SoundEvent::PLAY_EFFECT},
           // Page turns play their own effect; only the screens' sounds count here.
           [](const test_support::SentEvent& event) { return event.sound != "page_flip01"; });
  }
};

// The text of the first rendered text inside `object` (itself, or a descendant).
inline const mobile::locale::TLFSprite* firstText(const platform::scene::DisplayObject& object) {
  if (auto* text = dynamic_cast<const mobile::locale::TLFSprite*>(&object)) return text;
  if (auto* container = dynamic_cast<const platform::scene::DisplayObjectContainer*>(&object)) {
    for (const auto& child : container->children()) {
      if (const auto* found = firstText(*child)) return found;
    }
  }
  return nullptr;
}

inline std::string labelOf(const platform::scene::DisplayObject& button) {
  const auto* text = firstText(button);
  return text ? text->text() : "<no text>";
}

}  // namespace pauseend
