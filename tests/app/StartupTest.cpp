#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <typeindex>
#include <vector>

#include "app/Splash.h"
#include "mobile/locale/LocaleManager.h"
#include "platform/testing/LogCapture.h"
#include "sudoku/controller/GameController.h"
#include "sudoku/controller/ScreenNavigationController.h"
#include "sudoku/controller/SoundController.h"
#include "sudoku/events/EventPackages.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/ConfigView.h"
#include "support/ProgramHarness.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::context::Context;

namespace {

using LogLines = platform::testing::LogCapture;

// One whole program on a headless host, with its own private storage, not started yet: the
// tests watch its start from the first step.
struct Started : test_support::ProgramHarness {
  explicit Started(const std::string& appDir = "", const std::string& lang = "en")
      : ProgramHarness(optionsFor(appDir, lang)) {}

  static test_support::ProgramOptions optionsFor(const std::string& appDir, const std::string& lang) {
    test_support::ProgramOptions options;
    options.appDirectory = appDir;
    options.language = lang;
    return options;
  }
};

}  // namespace

TEST(Startup, PassesTheLoadingPhasesAndWiresEveryComponentInOrder) {
  LogLines logs;
  Started s;
  s.program->start();
  ASSERT_TRUE(app::Splash::splashImage) << "the splash covers the first frame";
  EXPECT_EQ(s.root(), nullptr);  // the bundle is read on a later turn
  s.host.pump();
  s.host.pump();
  ASSERT_NE(s.root(), nullptr);

  // Watch the container from the moment it is made: after the atlas, plus 0.15 s.
  std::vector<std::pair<Context::Step, std::type_index>> steps;
  for (int i = 0; i < 20 && !logs.has("[GameRoot] complete"); ++i) s.host.pump();
  ASSERT_TRUE(logs.has("[GameRoot] complete"));
  EXPECT_EQ(s.root()->context(), nullptr);
  s.host.advance(0.1);
  EXPECT_EQ(s.root()->context(), nullptr);
  s.host.advance(0.06);
  ASSERT_NE(s.root()->context(), nullptr);
  EXPECT_FALSE(app::Splash::splashImage) << "the splash goes when the loading screen shows";

  // Every component of the three lists, wired and post-constructed in the lists' order.
  const auto* c = s.root()->controllers();
  const auto* m = s.root()->mediators();
  ASSERT_TRUE(c && m && s.root()->models());
  EXPECT_EQ(c->gameController->gameEngine, c->gameEngine);
  EXPECT_EQ(c->gameController->localFilePlayer, c->playerRecord);
  EXPECT_EQ(c->navigation->smartAds, c->ads);
  EXPECT_EQ(m->lobby->gameStatus, s.root()->models()->gameStatus);
  EXPECT_EQ(m->level->localFilePlayerInfo, c->playerRecord);
  EXPECT_EQ(m->pause->gameCenter, c->gameService);
  EXPECT_NE(m->game->dispatcher, nullptr);
  EXPECT_NE(c->gameController->dispatcher, nullptr);
  EXPECT_TRUE(logs.has("[LocaleManager] Loading resource bundle en/resources."));
}

TEST(Startup, TheFirstFrameShowsTheSplashBeforeTheAtlasLoadStarts) {
  LogLines logs;
  Started s;
  int firstFrames = 0;
  s.host.app().setFirstFrameListener([&] { ++firstFrames; });
  s.program->start();
  // Drawn inside the start, before the loop's first turn has read the bundle or the atlas.
  EXPECT_EQ(s.host.app().framesDrawn(), 1);
  EXPECT_EQ(firstFrames, 1);
  EXPECT_EQ(s.root(), nullptr);
  EXPECT_FALSE(logs.contains("[GameRoot] loading the"));
  ASSERT_TRUE(app::Splash::splashImage);
  const platform::Image first = s.host.frame();
  // The splash's own pixels, scaled to the stage's height, centred: its middle is the picture's.
  const platform::Image splash = app::Splash::splashImage->texture()->pixels();
  ASSERT_FALSE(splash.empty());
  const auto* centre = first.at(first.width / 2, first.height / 2);
  const auto* expected = splash.at(splash.width / 2, splash.height / 2);
  for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(centre[ch], expected[ch], 8) << "channel " << ch;
  EXPECT_FALSE(platform::isUniform(first));
  for (int i = 0; i < 20 && !logs.has("[GameRoot] complete"); ++i) s.host.pump();
  EXPECT_TRUE(logs.has("[GameRoot] complete"));
  EXPECT_EQ(firstFrames, 1);  // once only
}

TEST(Startup, TheContainerOrderIsControllersMediatorsModelsAndScreensAfterwards) {
  // The same lists in a container watched from its start.
  Started s;
  s.program->start();
  for (int i = 0; i < 30 && !s.root(); ++i) s.host.pump();
  ASSERT_TRUE(s.root());
  // Past the registry's start, so the services handed to the components are this run's.
  s.host.advance(1.5);
  ASSERT_TRUE(s.root()->context());
  // The lists make their own record store, as a new run would.
  sudoku::utils::LocalFilePlayerInfo::resetForTests();
  sudoku::configuration::AndroidControllerConfig controllers(s.program->services());
  sudoku::configuration::AndroidMediatorsConfig mediators(s.program->services());
  sudoku::configuration::ModelConfig models;
  auto root = std::make_shared<platform::scene::Sprite>();
  auto viewManager = std::make_shared<sudoku::configuration::ViewManager>(*root);
  Context context(*root, sudoku::events::eventCatalog(), [](const platform::scene::DisplayObject& o) {
    return dynamic_cast<const sudoku::view::BaseView*>(&o) != nullptr;
  });
  controllers.registerInto(context);
  mediators.registerInto(context);
  models.registerInto(context);
  context.add(viewManager);
  std::vector<std::string> order;
  context.setObserver([&](Context::Step step, std::type_index type) {
    const char* kind = step == Context::Step::Wired             ? "wire "
                       : step == Context::Step::PostConstructed ? "post "
                                                                : "view ";
    std::string name = type.name();
    // Keep the class name only: the mangled form ends with it.
    size_t digits = name.find_last_of("0123456789");
    order.push_back(kind + name.substr(digits == std::string::npos ? 0 : digits + 1));
  });
  context.start();
  const auto firstPost =
      std::find_if(order.begin(), order.end(), [](const std::string& o) { return o.rfind("post", 0) == 0; });
  const std::vector<std::string> wired(order.begin(), firstPost);
  EXPECT_EQ(wired, (std::vector<std::string>{
                       "wire ScreenNavigationControllerE", "wire GameControllerE", "wire SoundControllerE",
                       "wire GoogleGamesControllerE", "wire InviteFriendsControllerE", "wire CrosspromotionE",
                       "wire MoreGamesControllerE", "wire SmartAdControllerE", "wire LocalFilePlayerInfoE",
                       "wire LobbyMediatorE", "wire GameMediatorE", "wire PauseGameMediatorE", "wire EndGameMediatorE",
                       "wire ConfigMediatorE", "wire RulesMediatorE", "wire LevelMediatorE", "wire FeedbackMediatorE"}))
      << "the engine, the models and the view manager are plain objects, only injected";
  EXPECT_EQ(*firstPost, "post ScreenNavigationControllerE");
  // The game controller's post-construct (which loads the sound setting) runs before the sound
  // controller's (which reads it).
  auto at = [&](const std::string& s2) { return std::find(order.begin(), order.end(), s2) - order.begin(); };
  EXPECT_LT(at("post GameControllerE"), at("post SoundControllerE"));

  // A settings screen attached later is wired and post-constructed before its mediator hears of it.
  auto config = std::make_shared<sudoku::view::ConfigView>(s.host.app().juggler());
  order.clear();
  viewManager->addView(config);
  EXPECT_EQ(order, (std::vector<std::string>{"wire ConfigViewE", "post ConfigViewE", "view ConfigViewE"}));
  EXPECT_TRUE(config->constructed());
  EXPECT_EQ(mediators.config->view, config.get());
}

TEST(Startup, AMissingLanguageFileStillStartsTheSceneWithKeyTexts) {
  // An application directory without the language files.
  const test_support::TempFolder folder("no-locale");
  const fs::path& appDir = folder.path();
  for (const auto& entry : fs::directory_iterator(SUDOKU_ASSET_DIR)) {
    if (entry.path().filename() != "locale") {
      fs::copy(entry.path(), appDir / entry.path().filename(), fs::copy_options::recursive);
    }
  }
  LogLines logs;
  Started s(appDir.string(), "ar");
  s.program->start();
  for (int i = 0; i < 30 && !s.root(); ++i) s.host.pump();
  ASSERT_TRUE(s.root()) << "the scene starts although the bundle failed";
  EXPECT_TRUE(logs.has("[LocaleManager] File locale/ar/resources.txt does not exist."));
  s.host.advance(1.5);
  ASSERT_NE(s.root()->context(), nullptr);
  EXPECT_EQ(mobile::locale::LocaleManager::getString("game.lobby.title"), "!-game.lobby.title-!");
}

TEST(Startup, SuspendStopsAndResumeRestartsAfterFiftyMilliseconds) {
  Started s;
  s.program->start();
  for (int i = 0; i < 30 && !s.root(); ++i) s.host.pump();
  s.host.advance(1.5);
  ASSERT_NE(s.root()->context(), nullptr);
  auto& app = s.host.app();

  s.host.sendToBackground();
  EXPECT_FALSE(app.engineRunning());
  EXPECT_FALSE(s.root()->visible());
  EXPECT_FALSE(app.stage().touchable());
  EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "in the background the display may sleep";

  // Back within 50 ms: still stopped until the 50 ms have passed on the wall clock.
  s.host.bringToForeground();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "in front the display stays awake at once";
  EXPECT_FALSE(app.engineRunning());
  s.host.wallClock().advance(0.049);
  s.host.pump();
  EXPECT_FALSE(app.engineRunning());
  s.host.wallClock().advance(0.002);
  s.host.pump();
  EXPECT_TRUE(app.engineRunning());
  EXPECT_TRUE(s.root()->visible());
  EXPECT_TRUE(app.stage().touchable());
}

TEST(Startup, SuspendDuringLoadingChangesNothing) {
  Started s;
  s.program->start();
  s.host.sendToBackground();  // nothing is subscribed yet
  s.host.bringToForeground();
  for (int i = 0; i < 30 && !s.root(); ++i) s.host.pump();
  s.host.advance(1.5);
  ASSERT_NE(s.root(), nullptr);
  EXPECT_TRUE(s.host.app().engineRunning());
  EXPECT_TRUE(s.root()->visible());
  ASSERT_NE(s.root()->context(), nullptr);
}

TEST(Startup, AnIdleLobbyDrawsNoFrames) {
  Started s;
  s.host.setDrawsEveryTurn(true);
  s.program->start();
  s.host.advance(6);
  ASSERT_NE(s.root()->context(), nullptr);
  const int drawn = s.host.app().framesDrawn();
  s.host.advance(5);
  // The hidden game screen's loading animation must not redraw the lobby.
  EXPECT_EQ(s.host.app().framesDrawn(), drawn) << "nothing on the lobby moves";
}

TEST(Startup, ALanguageCodeIsReadAsTheDeviceLanguagesAreAndAnUnknownOneIsNamedInAWarning) {
  struct Case {
    std::string given, chosen;
    bool unknown;
  };
  for (const Case& c :
       {Case{"xx", "en", true}, Case{"XX", "en", true}, Case{"DE", "en", true}, Case{"de-DE", "de", false},
        Case{"pt-BR", "pt", false}, Case{"ja", "ja", false}, Case{"en", "en", false}, Case{"en-GB", "en", false}}) {
    SCOPED_TRACE(c.given);
    LogLines logs;
    Started s("", c.given);
    s.program->start();
    EXPECT_EQ(s.program->main().language(), c.chosen);
    EXPECT_TRUE(logs.has("[Main] language " + c.chosen));
    EXPECT_EQ(logs.has("[Main] unknown language '" + c.given + "'; using " + c.chosen), c.unknown);
    EXPECT_EQ(logs.contains("unknown language"), c.unknown);
  }
}

// Nothing of the scene may outlive the run: the root, every screen and every component go
// with the program, before the application whose services they use.
TEST(Startup, TheSceneAndItsScreensEndWithTheProgram) {
  Started s;
  s.start();
  ASSERT_TRUE(s.runUntilShown("lobby"));
  std::weak_ptr<platform::scene::DisplayObject> root = s.program->main().root();
  std::weak_ptr<sudoku::view::BaseView> game = s.navigation().screen("game");
  std::weak_ptr<const void> navigation = s.controllers().navigation;
  ASSERT_FALSE(root.expired() || game.expired() || navigation.expired());

  s.program.reset();
  EXPECT_TRUE(root.expired());
  EXPECT_TRUE(game.expired());
  EXPECT_TRUE(navigation.expired());
  EXPECT_EQ(s.host.app().stage().numChildren(), 0);
}
