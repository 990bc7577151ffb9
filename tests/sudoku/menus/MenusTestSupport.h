#pragma once
// The whole program started headless for the menu screens, a recorder of the bus events the
// screens send, and taps on the screens' controls at their place on the stage.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameRoot.h"
#include "app/Program.h"
#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/TLFSprite.h"
#include "platform/testing/LogCapture.h"
#include "platform/core/Log.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/mediator/LevelMediator.h"
#include "sudoku/mediator/LobbyMediator.h"
#include "sudoku/utils/AlertHelper.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"

namespace menus_test {

namespace fs = std::filesystem;
using sudoku::events::GameEvent;
using sudoku::events::ScreenNavigationEvent;
using sudoku::events::SoundEvent;

using LogLines = platform::testing::LogCapture;

// A private storage folder that survives one program so the next can read its record. Named
// after the test and the process: tests run in parallel processes.
inline fs::path freshDataDir(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string testName = test ? std::string(test->test_suite_name()) + "." + test->name() : "none";
  const fs::path dir =
      fs::path(SUDOKU_TEST_OUTPUT_DIR) / ("menus-data-" + testName + "-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  return dir;
}

// One program on a headless host, started until the lobby shows.
class Started {
 public:
  // Longer than a page turn.
  static constexpr double PAGE_TURN_WAIT = 0.8;

  explicit Started(const std::string& language = "en", fs::path dataDir = {}, int stageWidth = 640,
                   int stageHeight = 960)
      : host(stageWidth, stageHeight) {
    resetStatics();
    if (dataDir.empty()) dataDir = freshDataDir("run-" + std::to_string(++counter()));
    options.dataDir = dataDir.string();
    options.language = language;
    options.headless = true;
    program = std::make_unique<app::Program>(host.app(), options, &host.alerts(), "");
    program->start();
    for (int i = 0; i < 40 && !root(); ++i) host.pump();
    if (!root()) return;
    for (int i = 0; i < 40 && !root()->context(); ++i) host.advance(0.05);
    // The loading screen, then the lobby one second later with its page turn.
    host.advance(2.0);
  }
  ~Started() {
    program.reset();
    resetStatics();
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  bool ready() { return root() && root()->context(); }
  app::GameRoot* root() { return program->main().root().get(); }
  platform::scene::EventDispatcher& bus() { return root()->context()->dispatcher(); }
  sudoku::mediator::LobbyMediator& lobby() { return *root()->mediators()->lobby; }
  sudoku::mediator::LevelMediator& level() { return *root()->mediators()->level; }
  sudoku::model::GameStatus& status() { return *root()->models()->gameStatus; }

  // The screens as the navigation made them at loading.
  sudoku::view::LobbyView& lobbyView() { return screen(lobby().view); }
  sudoku::view::LevelView& levelView() { return screen(level().view); }

  // Puts `screen` in front through the navigation. A page turn still running is let finish
  // first: a request in its middle would end it at once.
  void show(sudoku::view::BaseView& screen, const char* navigationEvent) {
    host.advance(PAGE_TURN_WAIT);
    ScreenNavigationEvent event(navigationEvent);
    bus().dispatchEvent(event);
    host.advance(PAGE_TURN_WAIT);
    EXPECT_TRUE(screen.visible()) << navigationEvent;
  }

  // A tap in the middle of `object` as it lies on the stage.
  void tap(const platform::scene::DisplayObject& object) {
    const platform::Rect bounds = object.getBounds(nullptr);
    const double s = host.designScale();
    host.tap((bounds.x + bounds.width / 2) / s, (bounds.y + bounds.height / 2) / s);
  }

  platform::testing::TestHost host;
  app::CommandLine options;
  std::unique_ptr<app::Program> program;

 private:
  template <class View>
  static View& screen(View* slot) {
    if (!slot) throw std::logic_error("the navigation has not made the screen");
    return *slot;
  }
  static void resetStatics() {
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    mobile::locale::LocaleManager::reset();
    sudoku::configuration::AssetsLoader::reset();
    sudoku::view::BaseView::tex().clear();
    sudoku::utils::AlertHelper::init(nullptr);
  }
  static int& counter() {
    static int n = 0;
    return n;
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
