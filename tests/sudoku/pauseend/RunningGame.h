#pragma once
// The whole program started headless in one language, with its own private storage, a record
// of what the screens put on the bus, and helpers to reach the screens' controls.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRoot.h"
#include "app/Program.h"
#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/TLFSprite.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AndroidControllerConfig.h"
#include "sudoku/configuration/AndroidMediatorsConfig.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/ModelConfig.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/BaseView.h"

namespace pauseend {

// One bus event as the screens sent it.
struct Sent {
  std::string type;
  sudoku::view::BaseView* view = nullptr;  // navigation events only
  bool withAnimation = false;              // navigation events only
  std::string sound;                       // sound events only
};

class RunningGame {
 public:
  explicit RunningGame(const std::string& language = "en") {
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    mobile::locale::LocaleManager::reset();
    _data = std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / ("pauseend-data-" + std::to_string(::getpid()) + "-" + std::to_string(++_runs));
    std::filesystem::remove_all(_data);
    _options.dataDir = _data.string();
    _options.language = language;
    _options.headless = true;
    program = std::make_unique<app::Program>(host.app(), _options, &host.alerts(), "");
    program->start();
    for (int i = 0; i < 30 && !root(); ++i) host.pump();
    if (!root()) ADD_FAILURE() << "the scene never started";
    host.advance(1.5);
    if (!root() || !root()->context()) {
      ADD_FAILURE() << "the components never came up";
      return;
    }
    listen();
  }
  ~RunningGame() {
    program.reset();
    sudoku::view::BaseView::tex().clear();
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    sudoku::configuration::AssetsLoader::reset();
  }
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  app::GameRoot* root() { return program->main().root().get(); }
  platform::scene::EventDispatcher& bus() { return root()->context()->dispatcher(); }
  const sudoku::configuration::AndroidMediatorsConfig& mediators() { return *root()->mediators(); }
  const sudoku::configuration::AndroidControllerConfig& controllers() { return *root()->controllers(); }
  sudoku::model::GameStatus& status() { return *root()->models()->gameStatus; }
  sudoku::model::GameConfig& config() { return *root()->models()->gameConfig; }

  // Dispatches an event of that type on the bus, as another component would.
  template <class EventClass>
  void dispatch(const std::string& type) {
    EventClass event(type);
    bus().dispatchEvent(event);
  }
  // Long enough for any page turn to end.
  void settle() { host.advance(1.0); }

  // Taps the middle of `control` where it is on the stage now.
  void tapOn(const platform::scene::DisplayObject& control) {
    const platform::Rect r = control.getBounds(&host.stage());
    const double s = host.designScale();
    host.tap((r.x + r.width / 2) / s, (r.y + r.height / 2) / s);
  }

  // The types of the events sent since the last call, in order.
  std::vector<std::string> sentTypes() {
    std::vector<std::string> types;
    for (const Sent& s : sent) types.push_back(s.type);
    sent.clear();
    return types;
  }

  platform::testing::TestHost host;
  std::unique_ptr<app::Program> program;
  std::vector<Sent> sent;

 private:
  void listen() {
    using sudoku::events::GameEvent;
    using sudoku::events::ScreenNavigationEvent;
    using sudoku::events::SoundEvent;
    for (const char* type : {GameEvent::RESUME_GAME, GameEvent::SAVE_GAME, GameEvent::LEAVE_GAME,
                             GameEvent::NEW_GAME}) {
      bus().addEventListener(type, [this](platform::scene::Event& e) { sent.push_back({e.type(), nullptr, false, ""}); });
    }
    for (const char* type : {ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS,
                             ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS,
                             ScreenNavigationEvent::NAVIGATE_TO_GAME_SCREENS,
                             ScreenNavigationEvent::REMOVE_POPUP_SCREENS}) {
      bus().addEventListener(type, [this](platform::scene::Event& e) {
        auto& n = static_cast<ScreenNavigationEvent&>(e);
        sent.push_back({e.type(), n.view, n.withAnimation, ""});
      });
    }
    for (const char* type : {SoundEvent::UPDATE_AUDIOCONFIG, SoundEvent::PLAY_EFFECT}) {
      bus().addEventListener(type, [this](platform::scene::Event& e) {
        const auto& sound = static_cast<SoundEvent&>(e);
        // Page turns play their own effect; only the screens' sounds count here.
        if (sound.sound == "page_flip01") return;
        sent.push_back({e.type(), nullptr, false, sound.sound});
      });
    }
  }

  static inline int _runs = 0;
  std::filesystem::path _data;
  app::CommandLine _options;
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

// Saves the frame shown now as `name`.png in the test output folder.
inline void saveScreen(platform::testing::TestHost& host, const std::string& name) {
  const auto path = std::filesystem::path(SUDOKU_TEST_OUTPUT_DIR) / (name + ".png");
  EXPECT_TRUE(host.saveFrame(path.string())) << path;
}

}  // namespace pauseend
