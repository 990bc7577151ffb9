/*
 * Checks that what sits in the application's native layer comes before the game in drawing,
 * touches and keys. The first three tests share a scene with one quad on the stage and one in the
 * layer; touch listeners add to shared counters, which show who received a touch and whether it
 * bubbled to the stage. Drawing is checked by sampling captured frames or by comparing the count
 * of frames drawn before and after a change. The key test needs only a host, and its steps build
 * on each other, as the list of keys the game heard is never cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/KeyboardEvent.h"
#include "platform/scene/Image.h"
#include "platform/scene/Touch.h"
#include "platform/testing/TestHost.h"

using platform::app::Key;
using platform::app::KeyboardEvent;
using platform::scene::Event;
using platform::scene::Quad;
using platform::scene::TouchEvent;
using platform::scene::TouchPhase;
using platform::testing::TestHost;

namespace {

constexpr std::uint32_t kGame = 0xC02020;
constexpr std::uint32_t kNative = 0x2040E0;

struct Rgb {
  int r, g, b;
};

Rgb pixel(const platform::Image& frame, int x, int y) {
  const auto* p = frame.at(x, y);
  return {p[0], p[1], p[2]};
}

// Each channel may be off by up to 3. For 0x10A010, which is 16, 160, 16, a pixel of 18, 158, 16
// matches and one of 20, 160, 16 does not.
bool near(Rgb seen, std::uint32_t color) {
  auto close = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
  return close(seen.r, (color >> 16) & 0xFF) && close(seen.g, (color >> 8) & 0xFF) && close(seen.b, color & 0xFF);
}

// Counts the touches that begin on `target` (or bubble through it).
void countBegins(platform::scene::DisplayObject& target, std::shared_ptr<int> counter) {
  // The target is captured by reference, so it must outlive its listener; a shared pointer here
  // would make the target own itself. The counter is shared, so the listener keeps it alive.
  target.addEventListener(platform::scene::events::TOUCH, [&target, counter](Event& e) {
    if (static_cast<TouchEvent&>(e).getTouch(&target, TouchPhase::Began)) ++*counter;
  });
}

// A game quad over the whole stage and a native quad over its top-left quarter.
struct Scene {
  TestHost host{200, 300};
  std::shared_ptr<Quad> game = std::make_shared<Quad>(200, 300, kGame);
  std::shared_ptr<Quad> native = std::make_shared<Quad>(100, 100, kNative);
  std::shared_ptr<int> gameTouches = std::make_shared<int>(0);
  std::shared_ptr<int> stageTouches = std::make_shared<int>(0);
  std::shared_ptr<int> nativeTouches = std::make_shared<int>(0);

  Scene() {
    host.stage().addChild(game);
    // The quad now covers x from 20 to 119 and y from 30 to 129. That puts (50, 60) on it and
    // (150, 250) on the game alone.
    native->setPosition(20, 30);
    host.app().nativeLayer().addChild(native);
    countBegins(*game, gameTouches);
    countBegins(host.stage(), stageTouches);
    countBegins(*native, nativeTouches);
  }
  void touchAt(double x, double y) {
    host.app().touchBegan(1, x, y);
    // Ending the touch lets the next call use id 1 again and count as a new beginning.
    host.app().touchEnded(1, x, y);
  }
};

}  // namespace

TEST(NativeLayer, IsDrawnOverTheGameAndInTheCapturedFrame) {
  Scene s;
  // The game's own child added later still stays under the layer.
  auto later = std::make_shared<Quad>(200, 300, 0x10A010);
  s.host.stage().addChild(later);
  const auto frame = s.host.frame();
  EXPECT_TRUE(near(pixel(frame, 70, 80), kNative));
  EXPECT_TRUE(near(pixel(frame, 150, 200), 0x10A010));
  // This pixel and the next lie on either side of the native quad's top-left corner, so a layer
  // shifted by one pixel right or down would fail.
  EXPECT_TRUE(near(pixel(frame, 20, 30), kNative));
  EXPECT_TRUE(near(pixel(frame, 19, 29), 0x10A010));

  s.host.app().nativeLayer().setVisible(false);
  EXPECT_TRUE(near(pixel(s.host.frame(), 70, 80), 0x10A010));
}

TEST(NativeLayer, TouchesOnItsChildrenNeverReachTheGameAndOthersPassThrough) {
  Scene s;
  s.touchAt(50, 60);
  EXPECT_EQ(*s.nativeTouches, 1);
  EXPECT_EQ(*s.gameTouches, 0);
  EXPECT_EQ(*s.stageTouches, 0) << "nothing bubbles from the layer into the stage";

  s.touchAt(150, 250);
  EXPECT_EQ(*s.nativeTouches, 1);
  EXPECT_EQ(*s.gameTouches, 1);

  // A hidden or untouchable child is not there for touches.
  s.native->setTouchable(false);
  s.touchAt(50, 60);
  EXPECT_EQ(*s.nativeTouches, 1);
  EXPECT_EQ(*s.gameTouches, 2);
  // Made touchable again, so that only the visibility can explain the next result.
  s.native->setTouchable(true);
  s.native->setVisible(false);
  s.touchAt(50, 60);
  EXPECT_EQ(*s.nativeTouches, 1);
  EXPECT_EQ(*s.gameTouches, 3);
}

TEST(NativeLayer, StaysTouchableAndDrawnWhileTheGameIsSuspendedAndItHoldsTheScreen) {
  Scene s;
  auto& app = s.host.app();
  s.host.setDrawsEveryTurn(true);
  s.host.pump();
  // What the game does when a full-screen native view takes over.
  s.game->setVisible(false);
  app.stage().setTouchable(false);
  app.stopEngine();

  s.touchAt(50, 60);
  s.touchAt(150, 250);
  EXPECT_EQ(*s.nativeTouches, 1);
  EXPECT_EQ(*s.gameTouches, 0);
  EXPECT_EQ(*s.stageTouches, 0);

  s.host.pump();
  // The count is taken after a pump with the engine stopped, so that the hiding of the game quad
  // is not mistaken for a later draw.
  const int stopped = app.framesDrawn();
  s.native->setX(40);
  s.host.pump();
  EXPECT_EQ(app.framesDrawn(), stopped) << "a stopped engine draws nothing while the layer holds nothing";

  app.nativeLayer().setHoldsScreen(true);
  s.host.pump();
  EXPECT_EQ(app.framesDrawn(), stopped + 1);
  s.host.pump();
  EXPECT_EQ(app.framesDrawn(), stopped + 1) << "only when something changed";
  s.native->setX(60);
  // However many turns 0.1 s takes, the one move may cause only one draw.
  s.host.advance(0.1);
  EXPECT_EQ(app.framesDrawn(), stopped + 2);

  // In the background nothing new is drawn, whatever the layer holds.
  s.host.sendToBackground();
  // Read after the switch, so a draw made while going to the background would not count.
  const int background = app.framesDrawn();
  s.native->setX(20);
  s.host.advance(0.1);
  EXPECT_EQ(app.framesDrawn(), background);
}

TEST(NativeLayer, AKeyInterceptorTakesKeysBeforeTheGameAndTheSystem) {
  TestHost host;
  auto& app = host.app();
  std::vector<Key> game;
  app.addEventListener(KeyboardEvent::KEY_DOWN,
                       [&](Event& e) { game.push_back(static_cast<KeyboardEvent&>(e).key()); });
  std::vector<std::string> asked;
  const int first = app.addKeyInterceptor([&](Key key, platform::app::KeyModifiers) {
    asked.push_back("first");
    return key == Key::Back;
  });
  // Added last but asked first. It returns false, which passes the key on to the first
  // interceptor, and only that one takes Back.
  const int second = app.addKeyInterceptor([&](Key, platform::app::KeyModifiers) {
    asked.push_back("second");
    return false;
  });

  EXPECT_TRUE(host.pressKey(Key::Back));
  EXPECT_FALSE(app.quitRequested()) << "a taken back key does not close the application";
  EXPECT_TRUE(game.empty());
  EXPECT_EQ(asked, (std::vector<std::string>{"second", "first"}));

  asked.clear();
  EXPECT_FALSE(host.pressKey(Key::A));
  EXPECT_EQ(game, std::vector<Key>{Key::A});
  EXPECT_EQ(asked, (std::vector<std::string>{"second", "first"}));

  app.removeKeyInterceptor(first);
  app.removeKeyInterceptor(second);
  asked.clear();
  // With both interceptors gone, the same key reaches the game and also asks the application to
  // quit, which shows that the first press was stopped by the interceptor alone.
  EXPECT_FALSE(host.pressKey(Key::Back));
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(game, (std::vector<Key>{Key::A, Key::Back}));
  EXPECT_TRUE(app.quitRequested());
}
