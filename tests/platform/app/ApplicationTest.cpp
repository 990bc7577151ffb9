#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/app/KeyboardEvent.h"
#include "platform/app/WallTimers.h"
#include "platform/testing/TestHost.h"

using platform::ManualClock;
using platform::app::KEY_BACK;
using platform::app::KEY_MENU;
using platform::app::KeyboardEvent;
using platform::app::WallTimers;
using platform::scene::Event;
using platform::testing::TestHost;

namespace {

SDL_Event windowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}

SDL_Event keyEvent(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

}  // namespace

TEST(LifeCycle, WindowEventsActivateAndDeactivateButOwnDialogsKeepFocus) {
  TestHost host;
  auto& app = host.app();
  std::vector<std::string> seen;
  app.addEventListener(platform::app::ACTIVATE, [&](Event&) { seen.push_back("activate"); });
  app.addEventListener(platform::app::DEACTIVATE, [&](Event&) { seen.push_back("deactivate"); });
  bool dialogShown = false;
  app.setFocusIsOurs([&] { return dialogShown; });

  app.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  dialogShown = true;
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // to our own alert
  dialogShown = false;
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // to another application
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate"}));
}

TEST(LifeCycle, QuitRaisesDeactivateFirst) {
  TestHost host;
  std::vector<std::string> seen;
  host.app().addEventListener(platform::app::DEACTIVATE, [&](Event&) {
    seen.push_back(host.app().quitRequested() ? "after quit" : "before quit");
  });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  host.app().handleEvent(quit);
  EXPECT_TRUE(host.app().quitRequested());
  EXPECT_EQ(seen, (std::vector<std::string>{"before quit"}));
}

TEST(Keys, BackAndMenuKeysMapToDeviceCodesAndUnhandledBackCloses) {
  TestHost host;
  auto& app = host.app();
  std::vector<int> codes;
  bool handleBack = true;
  app.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
    auto& key = static_cast<KeyboardEvent&>(e);
    codes.push_back(key.keyCode());
    if (handleBack) key.preventDefault();
  });
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_F1, SDLK_MENU, SDLK_a}) app.handleEvent(keyEvent(k));
  EXPECT_EQ(codes, (std::vector<int>{KEY_BACK, KEY_BACK, KEY_MENU, KEY_MENU, SDLK_a}));
  EXPECT_FALSE(app.quitRequested());

  handleBack = false;
  EXPECT_FALSE(host.pressKey(KEY_MENU));
  EXPECT_FALSE(app.quitRequested());  // only the back key leaves
  EXPECT_FALSE(host.pressKey(KEY_BACK));
  EXPECT_TRUE(app.quitRequested());
}

TEST(WallTimersTest, RunInDueOrderRepeatAndCanBeCleared) {
  ManualClock clock;
  WallTimers timers(clock);
  std::vector<std::string> fired;
  timers.setTimeout(0.05, [&] { fired.push_back("resume"); });
  const auto tick = timers.setInterval(1.0, [&] { fired.push_back("tick"); });
  const auto never = timers.setTimeout(0.5, [&] { fired.push_back("never"); });
  timers.clear(never);
  clock.advance(0.049);
  timers.runDue();
  EXPECT_TRUE(fired.empty());
  clock.advance(0.001);
  timers.runDue();
  clock.advance(2.0);
  timers.runDue();
  EXPECT_EQ(fired, (std::vector<std::string>{"resume", "tick", "tick"}));
  timers.clear(tick);
  clock.advance(5.0);
  timers.runDue();
  EXPECT_EQ(fired.size(), 3u);
}

TEST(WallTimersTest, KeepRunningInTheBackgroundWhileTheFrameClockStands) {
  TestHost host;
  int ticks = 0;
  host.app().timers().setInterval(1.0, [&] { ++ticks; });
  host.sendToBackground();
  const double frameBefore = host.app().frameClock().now();
  host.advance(3.0);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(host.app().frameClock().now(), frameBefore);
}
