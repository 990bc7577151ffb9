/*
 * Checks how the application turns SDL events into its own: life cycle, keys, touches and wheel
 * turns, and how its timers run. Small builders make raw SDL events, which handleEvent() takes
 * directly, and listeners record what comes out, so the tests compare whole sequences and not only
 * final states. A modal dialog is simulated by a callback that the application asks, so a test
 * opens or closes it by changing a variable. The timer tests move time by hand, on a clock of
 * their own or through the host.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/app/KeyboardEvent.h"
#include "platform/app/WallTimers.h"
#include "platform/app/WheelEvent.h"
#include "platform/scene/Touch.h"
#include "platform/testing/TestHost.h"

using platform::ManualClock;
using platform::app::Key;
using platform::app::KEY_BACK;
using platform::app::KEY_MENU;
using platform::app::KeyboardEvent;
using platform::app::WallTimers;
using platform::scene::Event;
using platform::testing::TestHost;

namespace {

// The builders zero the event first, so fields that a test does not set have a fixed value instead
// of leftover memory.
SDL_Event windowEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}

SDL_Event keyEvent(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  return e;
}

SDL_Event mouseEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type may be filled in. A motion
  // carries the held buttons as a mask, which makes it a drag with the left button down.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event fingerEvent(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  // Down, motion and up share one id, so they count as the same finger.
  e.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixel positions
  // of the mouse.
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event wheelEvent() {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.mouseX = 100;
  e.wheel.mouseY = 100;
  return e;
}

// What reached the scene: touch phases on the stage, keys and wheel turns on the application.
struct SceneInput {
  std::vector<platform::scene::TouchPhase> touches;
  std::vector<Key> keys;
  int wheelTurns = 0;
};

}  // namespace

TEST(LifeCycle, WindowEventsActivateAndDeactivateButOwnDialogsKeepFocus) {
  TestHost host;
  auto& app = host.app();
  std::vector<std::string> seen;
  app.addEventListener(platform::app::ACTIVATE, [&](Event&) { seen.push_back("activate"); });
  app.addEventListener(platform::app::DEACTIVATE, [&](Event&) { seen.push_back("deactivate"); });
  bool dialogShown = false;
  // The callback is asked again as events arrive, so changing the variable between two events is
  // enough to open or close the dialog.
  app.setModalDialogOpen([&] { return dialogShown; });

  app.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
  // The focus gained above raised nothing because the window was still minimised; only restoring
  // it activates the application.
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  dialogShown = true;
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // to our own alert
  dialogShown = false;
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // to another application
  app.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  // Six events give four notices: the focus gained while minimised and the focus lost to the
  // application's own dialog raise none.
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "deactivate", "activate"}));
}

TEST(LifeCycle, QuitRaisesDeactivateFirstAlsoWithAModalDialogOpen) {
  // An open dialog makes the application ignore a lost focus, so the second round shows that
  // quitting is not held back in the same way.
  for (const bool dialogOpen : {false, true}) {
    TestHost host;
    std::vector<std::string> seen;
    host.app().setModalDialogOpen([dialogOpen] { return dialogOpen; });
    host.app().addEventListener(platform::app::DEACTIVATE, [&](Event&) {
      // Records the state at the moment of the call: a listener that saves data on deactivation
      // must run before quitRequested() turns true.
      seen.push_back(host.app().quitRequested() ? "after quit" : "before quit");
    });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    host.app().handleEvent(quit);
    EXPECT_TRUE(host.app().quitRequested()) << "dialog open: " << dialogOpen;
    EXPECT_EQ(seen, (std::vector<std::string>{"before quit"})) << "dialog open: " << dialogOpen;
  }
}

struct SdlKeyCase {
  const char* name;
  SDL_Keycode sdlKey;
  Uint16 sdlModifiers;
  Key key;
  // The device code, which is 0 for every key in the table except back and menu.
  int keyCode;
  bool ctrl = false;
  bool shift = false;
};

// gtest finds this by the type of its argument and uses it in messages; without it a failing case
// would be printed as raw bytes. It has to stay in the same namespace as SdlKeyCase.
void PrintTo(const SdlKeyCase& c, std::ostream* os) { *os << c.name; }

class SdlKeys : public testing::TestWithParam<SdlKeyCase> {};

TEST_P(SdlKeys, ArriveAsTheKeyWithItsModifiersAndDeviceCode) {
  const SdlKeyCase& c = GetParam();
  TestHost host;
  std::vector<KeyboardEvent> seen;
  host.app().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
    // Stores a copy, because the event itself need not outlive the dispatch.
    seen.push_back(static_cast<KeyboardEvent&>(e));
    // Marks the key as handled, so that the back key cases do not go on to close the application.
    static_cast<KeyboardEvent&>(e).preventDefault();
  });
  host.app().handleEvent(keyEvent(c.sdlKey, c.sdlModifiers));
  // An ASSERT, because the lines below read the first element and would be out of bounds if no
  // event had arrived.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].key(), c.key);
  EXPECT_EQ(seen[0].keyCode(), c.keyCode);
  EXPECT_EQ(seen[0].ctrl(), c.ctrl);
  EXPECT_EQ(seen[0].shift(), c.shift);
}

// Several SDL keys share one Key: the keypad digits match the top row, Escape stands in for
// Android's back key and F1 for the menu key, so both can be used on a desktop. Left and right
// modifiers are not told apart. A key without a name still arrives, as Key::Unknown, since the
// test demands exactly one event for each case.
INSTANTIATE_TEST_SUITE_P(Table, SdlKeys,
                         testing::Values(SdlKeyCase{"TopRowDigit", SDLK_5, KMOD_NONE, Key::Digit5, 0},
                                         SdlKeyCase{"KeypadDigit", SDLK_KP_5, KMOD_NONE, Key::Digit5, 0},
                                         SdlKeyCase{"TopRowZero", SDLK_0, KMOD_NONE, Key::Digit0, 0},
                                         SdlKeyCase{"KeypadZero", SDLK_KP_0, KMOD_NONE, Key::Digit0, 0},
                                         SdlKeyCase{"KeypadNine", SDLK_KP_9, KMOD_NONE, Key::Digit9, 0},
                                         SdlKeyCase{"FirstLetter", SDLK_a, KMOD_NONE, Key::A, 0},
                                         SdlKeyCase{"LastLetter", SDLK_z, KMOD_NONE, Key::Z, 0},
                                         SdlKeyCase{"LeftCtrl", SDLK_z, KMOD_LCTRL, Key::Z, 0, true, false},
                                         SdlKeyCase{"RightShift", SDLK_g, KMOD_RSHIFT, Key::G, 0, false, true},
                                         SdlKeyCase{"BothModifiers", SDLK_h, KMOD_RCTRL | KMOD_LSHIFT, Key::H, 0, true,
                                                    true},
                                         SdlKeyCase{"Arrow", SDLK_UP, KMOD_NONE, Key::Up, 0},
                                         SdlKeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, Key::Backspace, 0},
                                         SdlKeyCase{"Delete", SDLK_DELETE, KMOD_NONE, Key::Delete, 0},
                                         SdlKeyCase{"Space", SDLK_SPACE, KMOD_NONE, Key::Space, 0},
                                         SdlKeyCase{"Return", SDLK_RETURN, KMOD_NONE, Key::Enter, 0},
                                         SdlKeyCase{"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, Key::Enter, 0},
                                         SdlKeyCase{"EscapeIsBack", SDLK_ESCAPE, KMOD_NONE, Key::Back, KEY_BACK},
                                         SdlKeyCase{"AndroidBack", SDLK_AC_BACK, KMOD_NONE, Key::Back, KEY_BACK},
                                         SdlKeyCase{"F1IsMenu", SDLK_F1, KMOD_NONE, Key::Menu, KEY_MENU},
                                         SdlKeyCase{"MenuKey", SDLK_MENU, KMOD_NONE, Key::Menu, KEY_MENU},
                                         SdlKeyCase{"UnnamedFunctionKey", SDLK_F2, KMOD_NONE, Key::Unknown, 0},
                                         SdlKeyCase{"UnnamedKeypadKey", SDLK_KP_PLUS, KMOD_NONE, Key::Unknown, 0}),
                         [](const testing::TestParamInfo<SdlKeyCase>& param) { return std::string(param.param.name); });

TEST(Keys, OnlyAnUnhandledBackKeyClosesTheApplication) {
  TestHost host;
  auto& app = host.app();
  std::vector<Key> seen;
  bool handle = true;
  app.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
    auto& key = static_cast<KeyboardEvent&>(e);
    seen.push_back(key.key());
    if (handle) key.preventDefault();
  });
  // pressKey() returns whether the key was handled, here because the listener prevented the
  // default.
  EXPECT_TRUE(host.pressKey(Key::Back));
  EXPECT_FALSE(app.quitRequested()) << "a handled back key stays in the application";

  handle = false;
  // From here on the listener only records. Menu and Ctrl+A come before the back key, because once
  // quitting is requested they could no longer show that they leave it alone.
  EXPECT_FALSE(host.pressKey(Key::Menu));
  EXPECT_FALSE(host.pressKey(Key::A, {.ctrl = true}));
  EXPECT_FALSE(app.quitRequested());  // only the back key leaves
  EXPECT_FALSE(host.pressKey(Key::Back));
  EXPECT_TRUE(app.quitRequested());
  EXPECT_EQ(seen, (std::vector<Key>{Key::Back, Key::Menu, Key::A, Key::Back}));
}

TEST(KeepAwake, HoldsOffTheScreenSaverUntilReleased) {
  TestHost host;
  host.app().setKeepAwake(true);
  // Asks SDL itself, so the test sees the real effect of the setting and not just a remembered
  // flag.
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  host.app().setKeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  // Holding again after a release has to work too, not only the first time.
  host.app().setKeepAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST(ModalDialog, WhileOneIsOpenNoTouchWheelOrKeyReachesTheSceneAndNoneIsKeptForLater) {
  using platform::scene::TouchPhase;
  TestHost host;
  auto& app = host.app();
  SceneInput seen;
  app.stage().addEventListener(platform::scene::events::TOUCH, [&](Event& e) {
    for (const auto& touch : static_cast<platform::scene::TouchEvent&>(e).touches())
      seen.touches.push_back(touch.phase);
  });
  app.addEventListener(KeyboardEvent::KEY_DOWN,
                       [&](Event& e) { seen.keys.push_back(static_cast<KeyboardEvent&>(e).key()); });
  app.addEventListener(platform::app::WheelEvent::WHEEL, [&](Event&) { ++seen.wheelTurns; });
  bool dialogOpen = false;
  app.setModalDialogOpen([&] { return dialogOpen; });

  // A press begun before the dialog opens ends as cancelled, never as a lift behind the dialog.
  app.handleEvent(mouseEvent(SDL_MOUSEBUTTONDOWN, 50, 50));
  dialogOpen = true;
  // The lift arrives while the dialog is open. It must still end the touch, or the stage would
  // keep a finger down for good, but as Cancelled, so that no button behind the dialog counts as
  // pressed.
  app.handleEvent(mouseEvent(SDL_MOUSEBUTTONUP, 50, 50));
  EXPECT_EQ(seen.touches, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Cancelled}));
  EXPECT_EQ(app.stage().activeTouchCount(), 0);

  // One complete mouse gesture, one complete finger gesture, a wheel turn and four keys, two of
  // which are back keys that would close the application if they got through.
  const std::vector<SDL_Event> input{mouseEvent(SDL_MOUSEBUTTONDOWN, 60, 60),
                                     mouseEvent(SDL_MOUSEMOTION, 70, 70),
                                     mouseEvent(SDL_MOUSEBUTTONUP, 70, 70),
                                     fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f),
                                     fingerEvent(SDL_FINGERMOTION, 0.6f, 0.6f),
                                     fingerEvent(SDL_FINGERUP, 0.6f, 0.6f),
                                     wheelEvent(),
                                     keyEvent(SDLK_ESCAPE),
                                     keyEvent(SDLK_AC_BACK),
                                     keyEvent(SDLK_MENU),
                                     keyEvent(SDLK_a)};
  // Forgets the Began and Cancelled from above, so the emptiness checks below concern only this
  // input.
  seen = {};
  for (const auto& e : input) app.handleEvent(e);
  // Gives anything queued instead of dropped a chance to reach the scene before the checks.
  host.pump();
  EXPECT_TRUE(host.pressKey(Key::Back)) << "the open dialog takes the back key";
  EXPECT_TRUE(seen.touches.empty());
  EXPECT_TRUE(seen.keys.empty());
  EXPECT_EQ(seen.wheelTurns, 0);
  EXPECT_FALSE(app.quitRequested()) << "a back key under the dialog never closes the application";
  EXPECT_TRUE(app.isActive());

  // Closed, the same input arrives again; nothing dropped earlier shows up late.
  dialogOpen = false;
  // A turn without new input: whatever was held back while the dialog was open would show up now.
  host.pump();
  EXPECT_TRUE(seen.touches.empty());
  for (const auto& e : input) {
    // Keys are left out because the listener here does not prevent the default, so Escape or the
    // back key would now close the application. A plain letter is sent separately below.
    if (e.type != SDL_KEYDOWN) app.handleEvent(e);
  }
  // The first three phases come from the mouse and the last three from the finger.
  EXPECT_EQ(seen.touches, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                                   TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(seen.wheelTurns, 1);
  app.handleEvent(keyEvent(SDLK_a));
  EXPECT_EQ(seen.keys, std::vector<Key>{Key::A});
  EXPECT_FALSE(app.quitRequested());
}

TEST(WallTimersTest, RunInDueOrderRepeatAndCanBeCleared) {
  ManualClock clock;
  WallTimers timers(clock);
  std::vector<std::string> fired;
  timers.setTimeout(0.05, [&] { fired.push_back("resume"); });
  const auto tick = timers.setInterval(1.0, [&] { fired.push_back("tick"); });
  const auto never = timers.setTimeout(0.5, [&] { fired.push_back("never"); });
  // Cleared before it is due at 0.5 s, so it must not appear although the clock later passes that
  // time.
  timers.clear(never);
  // One millisecond short of the 0.05 s timeout; the next 0.001 s makes it due.
  clock.advance(0.049);
  timers.runDue();
  EXPECT_TRUE(fired.empty());
  clock.advance(0.001);
  timers.runDue();
  // The clock goes from 0.05 to 2.05 s in one step, which passes the interval's due times at 1.0
  // and 2.0. A single runDue() has to make up for both, so "tick" appears twice.
  clock.advance(2.0);
  timers.runDue();
  EXPECT_EQ(fired, (std::vector<std::string>{"resume", "tick", "tick"}));
  timers.clear(tick);
  clock.advance(5.0);
  timers.runDue();
  EXPECT_EQ(fired.size(), 3u);
}

// Wall timers follow real time and the frame clock follows the running scene, so work that must go
// on in the background belongs on the timers and not on the juggler.
TEST(WallTimersTest, KeepRunningInTheBackgroundWhileTheFrameClockStands) {
  TestHost host;
  int ticks = 0;
  host.app().timers().setInterval(1.0, [&] { ++ticks; });
  host.sendToBackground();
  const double frameBefore = host.app().frameClock().now();
  host.advance(3.0);
  // One tick for each second spent in the background, while the frame clock has not moved at all.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(host.app().frameClock().now(), frameBefore);
}
