// The portrait stage in windows of every shape: where it sits, what the desk shows around it,
// which stage point a click lands on, and what a resize or an expose does.

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/KeyboardEvent.h"
#include "platform/app/StageArea.h"
#include "platform/app/WindowSettings.h"
#include "platform/scene/Image.h"
#include "platform/scene/Touch.h"
#include "platform/testing/TestHost.h"
#include "support/TempFolder.h"

using platform::Rect;
using platform::app::deskBandsAround;
using platform::app::stageAreaIn;
using platform::testing::TestHost;

namespace {

struct Shape {
  int width, height;
};

class StageAreaTest : public ::testing::TestWithParam<Shape> {};

TEST_P(StageAreaTest, IsAWholePortraitPageCentredInTheWindowWithTheDeskAroundIt) {
  const auto [w, h] = GetParam();
  const Rect area = stageAreaIn(w, h);
  EXPECT_GE(area.x, 0);
  EXPECT_GE(area.y, 0);
  EXPECT_LE(area.right(), w);
  EXPECT_LE(area.bottom(), h);
  EXPECT_EQ(area.x, std::floor(area.x));
  EXPECT_EQ(area.width, std::floor(area.width));
  // Portrait, no wider than the design and no taller than the tallest phones.
  const double aspect = area.width / area.height;
  EXPECT_LE(aspect, platform::app::kWidestStage + 0.01);
  EXPECT_GE(aspect, platform::app::kTallestStage - 0.01);
  // As large as the window allows: it touches both sides or both the top and the bottom.
  EXPECT_TRUE(area.width == w || area.height == h);
  // Centred: the margins differ by a pixel at most.
  EXPECT_LE(std::abs((w - area.right()) - area.x), 1);
  EXPECT_LE(std::abs((h - area.bottom()) - area.y), 1);
  // The desk bands and the page cover the window exactly once.
  const auto bands = deskBandsAround(area, w, h);
  const double covered =
      area.width * area.height + bands.first.width * bands.first.height + bands.second.width * bands.second.height;
  EXPECT_DOUBLE_EQ(covered, double(w) * h);
  EXPECT_TRUE(bands.first.intersection(area).isEmpty());
  EXPECT_TRUE(bands.second.intersection(area).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, StageAreaTest,
                         ::testing::Values(Shape{360, 640}, Shape{540, 960}, Shape{640, 960}, Shape{1280, 800},
                                           Shape{1920, 1080}, Shape{2560, 1080}, Shape{800, 600}, Shape{1081, 1621},
                                           Shape{360, 1500}),
                         [](const auto& shape) {
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

// A square that counts the touches reaching it, at stage coordinates.
struct Target {
  std::shared_ptr<platform::scene::Quad> quad;
  std::vector<platform::Point> began;
};

void listen(Target& target) {
  target.quad->addEventListener(platform::scene::events::TOUCH, [&target](platform::scene::Event& e) {
    auto& touch = static_cast<platform::scene::TouchEvent&>(e);
    for (const auto& t : touch.touches()) {
      if (t.phase == platform::scene::TouchPhase::Began) target.began.push_back({t.globalX, t.globalY});
    }
  });
}

TEST(Window, ClicksLandOnTheStagePointDrawnUnderThemInAWideWindowAndAfterAResize) {
  TestHost host(TestHost::Window{1280, 800});
  ASSERT_EQ(host.app().stageArea(), (Rect{373, 0, 533, 800}));
  EXPECT_EQ(host.stage().stageWidth(), 533);
  Target target{std::make_shared<platform::scene::Quad>(50, 50, 0xFF0000), {}};
  target.quad->setPosition(100, 100);
  host.stage().addChild(target.quad);
  listen(target);

  // The square is drawn where the stage sits in the window.
  const platform::Image frame = host.frame();
  ASSERT_EQ(frame.width, 1280);
  EXPECT_EQ(frame.at(373 + 125, 125)[0], 255);
  EXPECT_EQ(frame.at(373 + 125, 125)[1], 0);

  host.clickWindow(373 + 125, 125);
  ASSERT_EQ(target.began.size(), 1u);
  EXPECT_DOUBLE_EQ(target.began[0].x, 125);
  EXPECT_DOUBLE_EQ(target.began[0].y, 125);
  host.clickWindow(125, 125);  // on the desk, left of the page: the stage point (-248, 125)
  EXPECT_EQ(target.began.size(), 1u);

  int resizes = 0, layouts = 0;
  host.stage().addEventListener(platform::scene::events::RESIZE, [&](platform::scene::Event&) { ++resizes; });
  host.app().addEventListener(platform::app::WINDOW_LAYOUT, [&](platform::scene::Event&) { ++layouts; });
  host.resizeWindow(540, 960);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(host.app().stageArea(), (Rect{0, 0, 540, 960}));
  host.clickWindow(125, 125);
  ASSERT_EQ(target.began.size(), 2u);
  EXPECT_DOUBLE_EQ(target.began[1].x, 125);
  EXPECT_EQ(host.frame().width, 540);

  // Only the page's place changes: the stage keeps its size and raises no resize of its own.
  host.resizeWindow(1000, 960);
  EXPECT_EQ(resizes, 2);
  host.resizeWindow(1100, 960);
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(layouts, 3);
}

TEST(Window, AScaledDisplayDrawsAtItsFullResolutionAndClicksStayInLogicalPixels) {
  TestHost host(TestHost::Window{540, 960, 2});
  EXPECT_EQ(host.app().outputWidth(), 1080);
  EXPECT_EQ(host.stage().stageWidth(), 1080);
  EXPECT_EQ(host.stage().stageHeight(), 1920);
  EXPECT_EQ(host.app().windowPlacement().width, 540);
  Target target{std::make_shared<platform::scene::Quad>(40, 40, 0x00FF00), {}};
  target.quad->setPosition(500, 900);
  host.stage().addChild(target.quad);
  listen(target);
  host.clickWindow(260, 460);
  ASSERT_EQ(target.began.size(), 1u);
  EXPECT_DOUBLE_EQ(target.began[0].x, 520);
  EXPECT_DOUBLE_EQ(target.began[0].y, 920);
}

TEST(Window, TheDeskFillsTheBandsAndThePageNeverDrawsOverThem) {
  TestHost host(TestHost::Window{1200, 600});
  host.app().setDeskColor(0x0000FF);
  host.stage().setColor(0xFFFFFF);
  // Wider than the stage: whatever lies beyond the page's edge is not drawn on the desk.
  auto wide = std::make_shared<platform::scene::Quad>(3000, 100, 0xFF0000);
  wide->setPosition(-1000, 0);
  host.stage().addChild(wide);
  auto marker = std::make_shared<platform::scene::Quad>(20, 20, 0x00FF00);
  host.app().desk().addChild(marker);

  const platform::Image frame = host.frame();
  const Rect area = host.app().stageArea();
  ASSERT_EQ(area, (Rect{400, 0, 400, 600}));
  auto rgb = [&](int x, int y) {
    const auto* p = frame.at(x, y);
    return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
  };
  EXPECT_EQ(rgb(10, 10), 0x00FF00u);    // the desk's own picture, at output pixels
  EXPECT_EQ(rgb(100, 50), 0x0000FFu);   // the desk's colour, beside the red band's row
  EXPECT_EQ(rgb(1100, 50), 0x0000FFu);  // and right of the page
  EXPECT_EQ(rgb(410, 50), 0xFF0000u);   // the band inside the page
  EXPECT_EQ(rgb(600, 300), 0xFFFFFFu);  // the stage's own colour fills only the page
  EXPECT_EQ(rgb(399, 300), 0x0000FFu);
  EXPECT_EQ(rgb(800, 300), 0x0000FFu);
}

TEST(Window, AnExposedWindowIsDrawnAgainInTheBackgroundFromTheSceneAsItStands) {
  TestHost host(TestHost::Window{540, 960});
  auto& app = host.app();
  app.step(0);
  const int drawn = app.framesDrawn();
  app.stopEngine();
  platform::scene::markDirty();
  app.step(1.0 / 60);
  EXPECT_EQ(app.framesDrawn(), drawn);  // stopped: nothing new is drawn
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  app.handleEvent(exposed);
  const double frameTime = app.frameClock().now();
  app.step(1.0 / 60);
  EXPECT_EQ(app.framesDrawn(), drawn + 1);
  EXPECT_EQ(app.frameClock().now(), frameTime);  // and the game's time stands still
  app.step(1.0 / 60);
  EXPECT_EQ(app.framesDrawn(), drawn + 1);
}

TEST(Window, F11TogglesFullScreenAndThePlacementRemembersIt) {
  TestHost host(TestHost::Window{540, 960});
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  int keysHeard = 0;
  host.app().addEventListener(platform::app::KeyboardEvent::KEY_DOWN, [&](platform::scene::Event&) { ++keysHeard; });
  host.app().handleEvent(key);
  EXPECT_TRUE(host.app().fullScreen());
  EXPECT_TRUE(host.app().windowPlacement().fullScreen);
  key.key.repeat = 1;  // held down: no flicker
  host.app().handleEvent(key);
  EXPECT_TRUE(host.app().fullScreen());
  key.key.repeat = 0;
  host.app().handleEvent(key);
  EXPECT_FALSE(host.app().fullScreen());
  EXPECT_EQ(keysHeard, 0);  // the window's key, not the game's
}

TEST(WindowSettingsTest, KeepsThePlacementAcrossRunsAndFallsBackOnADamagedFile) {
  test_support::TempFolder folder;
  const platform::app::WindowSettings settings(folder.path() / "sub" / "window.ini");
  EXPECT_FALSE(settings.read().has_value());
  std::string error;
  const platform::app::WindowPlacement placement{800, 700, -20, 40, true, false};
  ASSERT_TRUE(settings.write(placement, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(settings.file().string() + ".new"));
  const auto back = settings.read();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 800);
  EXPECT_EQ(back->height, 700);
  EXPECT_EQ(back->x, -20);
  EXPECT_EQ(back->y, 40);
  EXPECT_TRUE(back->maximized);
  EXPECT_FALSE(back->fullScreen);

  platform::app::AppConfig config;
  config.windowWidth = 1280;
  platform::app::WindowSettings::applyTo(*back, config, /*keepSize=*/true);
  EXPECT_EQ(config.windowWidth, 1280);  // the command line's size wins
  EXPECT_TRUE(config.maximized);
  platform::app::WindowSettings::applyTo(*back, config, false);
  EXPECT_EQ(config.windowWidth, 800);
  ASSERT_TRUE(config.windowPosition.has_value());
  EXPECT_EQ(config.windowPosition->x, -20);

  for (const char* damaged : {"width=abc\nheight=700\nx=0\ny=0\nmaximized=0\nfullscreen=0\n",
                              "width=10\nheight=700\nx=0\ny=0\nmaximized=0\nfullscreen=0\n",
                              "width=800\nheight=700\nx=0\ny=0\nmaximized=2\nfullscreen=0\n", "width=800\n"}) {
    std::ofstream(settings.file(), std::ios::trunc) << damaged;
    EXPECT_FALSE(settings.read().has_value()) << damaged;
  }
}

TEST(WindowSettingsTest, LivesInTheUsersSettingsFolder) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  setenv("XDG_CONFIG_HOME", "/tmp/settings-here", 1);
  EXPECT_EQ(platform::app::WindowSettings::defaultFile("game"),
            std::filesystem::path("/tmp/settings-here/game/window.ini"));
  setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(platform::app::WindowSettings::defaultFile("game"),
              std::filesystem::path(home) / ".config/game/window.ini");
  }
  if (oldConfig) {
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace

namespace {

// A real window on the display (the virtual one in the test run): the system's own resize and
// full-screen round trips.
TEST(RealWindow, FollowsTheSystemsResizeAndFullScreenAndRemembersTheNormalSize) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
  // The window's sizes are what this is about: SDL's own drawing spares loading a GL driver.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // SDL loads the GL driver to choose the window's visual and unloads it when video ends; the
  // driver's one-time set-up, kept on purpose, would then show as a leak in the sanitizer run.
  // Kept loaded, as in any program that goes on drawing with GL.
  for (const char* driver : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(driver, RTLD_NOW | RTLD_NODELETE);
  }
  platform::ManualClock clock;
  platform::app::AppConfig config;
  config.windowWidth = 1280;
  config.windowHeight = 800;
  platform::app::Application app(config, &clock);
  std::string error;
  if (!app.init(error)) GTEST_SKIP() << error;
  EXPECT_EQ(app.stageArea(), (Rect{373, 0, 533, 800}));
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(app.window(), &minW, &minH);
  EXPECT_EQ(minW, platform::app::kMinimumWindowWidth);
  EXPECT_EQ(minH, platform::app::kMinimumWindowHeight);

  auto settle = [&](auto done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      SDL_Delay(10);
      app.step(0, false);
    }
    return done();
  };
  app.resizeOutput(600, 900);
  ASSERT_TRUE(settle([&] { return app.stage().stageWidth() == 600; })) << app.stage().stageWidth();
  EXPECT_EQ(app.stage().stageHeight(), 900);
  EXPECT_EQ(app.windowPlacement().width, 600);

  app.setFullScreen(true);
  EXPECT_TRUE(app.fullScreen());
  settle([&] { return app.outputWidth() != 600; });
  EXPECT_TRUE(app.windowPlacement().fullScreen);
  EXPECT_EQ(app.windowPlacement().width, 600);  // what it goes back to
  app.setFullScreen(false);
  EXPECT_FALSE(app.fullScreen());
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
}

}  // namespace
