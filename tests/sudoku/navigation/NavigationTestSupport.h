#pragma once
// The whole program started headless in a test host, run past the loading screen and the first
// page turn, so that every test starts on the lobby with all screens built.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/core/Log.h"
#include "platform/testing/TestHost.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"

namespace navtest {

using sudoku::events::ScreenNavigationEvent;
using sudoku::view::BaseViewPtr;

// Far longer than the atlas load, the 0.15 s before the registry, the 1 s of the loading screen
// and the page turn to the lobby together.
constexpr double kLongestStart = 10;
// A little more than one page turn.
constexpr double kTurnSeconds = 0.75;

inline std::filesystem::path makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-nav-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

class ProgramFixture : public ::testing::Test {
 public:
  explicit ProgramFixture(int stageWidth = 640, int stageHeight = 960) : host(stageWidth, stageHeight) {}

  void SetUp() override {
    dataDir = makeTempFolder();
    ASSERT_FALSE(dataDir.empty());
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    platform::log::setSink([this](platform::log::Level, const std::string& line) { logLines.push_back(line); });
    app::CommandLine options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.language = "en";
    program = std::make_unique<app::Program>(host.app(), options, &host.alerts(), SUDOKU_ASSET_DIR);
    program->start();
    runUntilLobby();
    ASSERT_TRUE(onLobby()) << "the lobby did not come up";
    dispatcher().addEventListener(sudoku::events::SoundEvent::PLAY_EFFECT, [this](platform::scene::Event& e) {
      sounds.push_back(static_cast<sudoku::events::SoundEvent&>(e).sound);
    });
  }

  void TearDown() override {
    program.reset();
    platform::log::setSink({});
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  bool onLobby() {
    auto* root = program->main().root().get();
    if (!root || !root->controllers()) return false;
    const auto& navigation = *root->controllers()->navigation;
    const auto lobby = navigation.screen("lobby");
    return lobby && navigation.viewsAdded() == std::vector<BaseViewPtr>{lobby} && navigation.pageflip() &&
           navigation.pageflip()->completed();
  }
  void runUntilLobby() {
    for (double t = 0; t < kLongestStart && !onLobby(); t += 0.1) host.advance(0.1);
  }

  sudoku::controller::ScreenNavigationController& nav() {
    return *program->main().root()->controllers()->navigation;
  }
  platform::scene::EventDispatcher& dispatcher() { return program->main().root()->context()->dispatcher(); }
  platform::scene::DisplayObjectContainer& root() { return *program->main().root(); }
  BaseViewPtr screen(const std::string& name) { return nav().screen(name); }

  // A navigation request as a mediator sends it, on the central dispatcher.
  void navigate(const char* type, sudoku::view::BaseView* view = nullptr, bool forceRemove = true,
                bool withAnimation = true) {
    ScreenNavigationEvent event(type);
    event.view = view;
    event.forceRemove = forceRemove;
    event.withAnimation = withAnimation;
    dispatcher().dispatchEvent(event);
  }

  // Position among the root's children; higher is drawn above.
  int depth(const BaseViewPtr& view) { return root().childIndex(view.get()); }
  bool shown(const BaseViewPtr& view) { return view->visible() && view->touchable(); }

  platform::testing::TestHost host;
  std::filesystem::path dataDir;
  std::unique_ptr<app::Program> program;
  std::vector<std::string> logLines;
  std::vector<std::string> sounds;
};

}  // namespace navtest
