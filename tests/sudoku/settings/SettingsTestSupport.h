#pragma once
// The whole program started headless on the lobby, with its own private storage, a record of
// the navigation and sound events on the bus, and helpers to reach the settings pop-up.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRoot.h"
#include "app/Program.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/configuration/AndroidControllerConfig.h"
#include "sudoku/configuration/AndroidMediatorsConfig.h"
#include "sudoku/configuration/ModelConfig.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/ConfigView.h"
#include "sudoku/view/FeedbackView.h"
#include "sudoku/view/RulesView.h"

namespace settings {

namespace fs = std::filesystem;

// One bus event as it was sent.
struct Sent {
  std::string type;
  const sudoku::view::BaseView* view = nullptr;  // navigation events only
  bool withAnimation = false;                    // navigation events only
};

// The rows of the settings list, by item index.
enum Row { RATE = 0, FEEDBACK = 1, RULES = 2, SOUNDS = 3, VERSION = 4 };

class RunningProgram {
 public:
  // Longer than any page turn.
  static constexpr double SETTLE_SECONDS = 1.0;

  // A given data folder is used as it is, so that a second run sees what the first one stored.
  explicit RunningProgram(const std::string& language = "en", const std::string& appDirectory = "",
                          int stageWidth = 640, int stageHeight = 960, const fs::path& dataDir = {})
      : host(stageWidth, stageHeight) {
    resetStatics();
    _data = dataDir;
    if (_data.empty()) {
      _data = fs::path(SUDOKU_TEST_OUTPUT_DIR) / ("settings-data-" + std::to_string(::getpid()) + "-" + std::to_string(++_runs));
      fs::remove_all(_data);
    }
    _options.dataDir = _data.string();
    _options.language = language;
    _options.headless = true;
    program = std::make_unique<app::Program>(host.app(), _options, &host.alerts(), appDirectory);
    program->start();
    for (int i = 0; i < 40 && !root(); ++i) host.pump();
    if (!root()) {
      ADD_FAILURE() << "the scene never started";
      return;
    }
    for (int i = 0; i < 40 && !root()->context(); ++i) host.advance(0.05);
    // The loading screen, then the lobby one second later with its page turn.
    host.advance(2.0);
    if (!root()->context()) {
      ADD_FAILURE() << "the components never came up";
      return;
    }
    listen();
  }
  ~RunningProgram() {
    program.reset();
    resetStatics();
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  app::GameRoot* root() { return program->main().root().get(); }
  platform::scene::EventDispatcher& bus() { return root()->context()->dispatcher(); }
  const sudoku::configuration::AndroidMediatorsConfig& mediators() { return *root()->mediators(); }
  sudoku::controller::ScreenNavigationController& navigation() { return *root()->controllers()->navigation; }
  sudoku::model::GameConfig& config() { return *root()->models()->gameConfig; }
  platform::native::RecordingLinkOpener& links() {
    return dynamic_cast<platform::native::RecordingLinkOpener&>(*program->runtime().links);
  }

  sudoku::view::ConfigView& settingsView() { return *mediators().config->view; }
  sudoku::view::RulesView& rulesView() { return *mediators().rules->view; }
  sudoku::view::FeedbackView& feedbackView() { return *mediators().feedback->view; }
  sudoku::view::BaseView* top() {
    const auto& popUps = navigation().popUpsAdded();
    return popUps.empty() ? nullptr : popUps.back().get();
  }

  // Dispatches an event of that type on the bus, as another screen would.
  template <class EventClass>
  void dispatch(const std::string& type) {
    EventClass event(type);
    bus().dispatchEvent(event);
  }
  void settle() { host.advance(SETTLE_SECONDS); }
  // The settings turned open over the lobby, with nothing recorded yet.
  void openSettings() {
    dispatch<sudoku::events::ScreenNavigationEvent>(sudoku::events::ScreenNavigationEvent::NAVIGATE_TO_SETTINGS_SCREENS);
    settle();
    sent.clear();
  }

  // Taps the middle of `control` where it lies on the stage now, in design coordinates.
  void tapOn(const platform::scene::DisplayObject& control) {
    const platform::Rect r = control.getBounds(&host.stage());
    const double s = host.designScale();
    host.tap((r.x + r.width / 2) / s, (r.y + r.height / 2) / s);
  }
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

  std::vector<std::string> sentTypes() {
    std::vector<std::string> types;
    for (const Sent& s : sent) types.push_back(s.type);
    sent.clear();
    return types;
  }

  void saveScreen(const std::string& name) {
    const auto path = fs::path(SUDOKU_TEST_OUTPUT_DIR) / (name + ".png");
    EXPECT_TRUE(host.saveFrame(path.string())) << path;
  }

  platform::testing::TestHost host;
  std::unique_ptr<app::Program> program;
  std::vector<Sent> sent;

 private:
  static void resetStatics() {
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    mobile::locale::LocaleManager::reset();
    sudoku::view::BaseView::tex().clear();
    sudoku::configuration::AssetsLoader::reset();
  }

  void listen() {
    using sudoku::events::ScreenNavigationEvent;
    using sudoku::events::SoundEvent;
    for (const char* type : {ScreenNavigationEvent::NAVIGATE_TO_FEEDBACK_SCREENS,
                             ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS,
                             ScreenNavigationEvent::REMOVE_POPUP_SCREENS}) {
      bus().addEventListener(type, [this](platform::scene::Event& e) {
        const auto& n = static_cast<ScreenNavigationEvent&>(e);
        sent.push_back({e.type(), n.view, n.withAnimation});
      });
    }
    bus().addEventListener(SoundEvent::UPDATE_AUDIOCONFIG,
                           [this](platform::scene::Event& e) { sent.push_back({e.type(), nullptr, false}); });
  }

  static inline int _runs = 0;
  fs::path _data;
  app::CommandLine _options;
};

}  // namespace settings
