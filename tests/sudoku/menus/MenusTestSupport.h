#pragma once
// The whole program started headless for the menu screens, the screens' parts, and a recorder
// of the bus events the screens send.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "mobile/locale/TLFSprite.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/LevelMediator.h"
#include "sudoku/mediator/LobbyMediator.h"
#include "sudoku/utils/AlertHelper.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace menus_test {

namespace fs = std::filesystem;
using sudoku::events::GameEvent;
using sudoku::events::ScreenNavigationEvent;
using sudoku::events::SoundEvent;

using LogLines = platform::testing::LogCapture;

// One program on a headless host, started until the lobby shows.
class Started : public test_support::ProgramHarness {
 public:
  // Longer than a page turn.
  static constexpr double PAGE_TURN_WAIT = 0.8;

  // A given data folder is used as it is, so that a second run sees what the first one stored.
  explicit Started(const std::string& language = "en", const fs::path& dataDir = {}, int stageWidth = 640,
                   int stageHeight = 960)
      : ProgramHarness(optionsFor(language, dataDir, stageWidth, stageHeight)) {
    start();
    runUntilShown("lobby");
  }

  sudoku::mediator::LobbyMediator& lobby() { return *mediators().lobby; }
  sudoku::mediator::LevelMediator& level() { return *mediators().level; }

  // The screens as the navigation made them at loading.
  sudoku::view::LobbyView& lobbyView() { return screen(lobby().view); }
  sudoku::view::LevelView& levelView() { return screen(level().view); }

  // Puts `screen` in front through the navigation. A page turn still running is let finish
  // first: a request in its middle would end it at once.
  void show(sudoku::view::BaseView& screen, const char* navigationEvent) {
    host.advance(PAGE_TURN_WAIT);
    navigate(navigationEvent);
    host.advance(PAGE_TURN_WAIT);
    EXPECT_TRUE(screen.visible()) << navigationEvent;
  }

 private:
  static test_support::ProgramOptions optionsFor(const std::string& language, const fs::path& dataDir, int stageWidth,
                                                 int stageHeight) {
    test_support::ProgramOptions options;
    options.language = language;
    options.dataDir = dataDir;
    options.stageWidth = stageWidth;
    options.stageHeight = stageHeight;
    return options;
  }

  template <class View>
  static View& screen(View* slot) {
    if (!slot) throw std::logic_error("the navigation has not made the screen");
    return *slot;
  }
};

// The types of the navigation, game and sound events sent on the bus, in order.
class BusRecorder {
 public:
  explicit BusRecorder(platform::scene::EventDispatcher& bus) : _bus(bus) {
    for (const char* type :
         {ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS, ScreenNavigationEvent::NAVIGATE_TO_LEVEL_SCREENS,
          ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS, ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS,
          GameEvent::NEW_GAME, GameEvent::UPDATE_GAME_MODE, GameEvent::CONTINUE_GAME, SoundEvent::UPDATE_AUDIOCONFIG}) {
      _ids.emplace_back(type,
                        bus.addEventListener(type, [this](platform::scene::Event& e) { types.push_back(e.type()); }));
    }
  }
  ~BusRecorder() {
    for (const auto& [type, id] : _ids) _bus.removeEventListener(type, id);
  }
  std::vector<std::string> types;

 private:
  platform::scene::EventDispatcher& _bus;
  std::vector<std::pair<std::string, platform::scene::ListenerId>> _ids;
};

// The end of a touch on `object`, delivered to it directly, past any lock the navigation puts on
// the screen around it.
inline void endTouchOn(platform::scene::DisplayObject& object) {
  platform::scene::Touch touch;
  touch.phase = platform::scene::TouchPhase::Ended;
  touch.target = object.shared_from_this();
  platform::scene::TouchEvent event;
  event.setTouches({touch});
  object.dispatchEvent(event);
}

inline std::string textOf(const platform::scene::DisplayObjectPtr& object) {
  auto sprite = std::dynamic_pointer_cast<mobile::locale::TLFSprite>(object);
  return sprite ? sprite->text() : "";
}

}  // namespace menus_test
