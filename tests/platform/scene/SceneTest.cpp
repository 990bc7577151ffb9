/*
 * Exercises the scene graph by building small display trees with known numbers and comparing the
 * outcome with values worked out by hand. Bounds, hit tests and some event tests work on a bare
 * Stage or on loose sprites, while tests that need simulated fingers or drawn pixels go through a
 * TestHost and its stage. Event tests collect names, phases or counters in local variables that
 * their listeners capture by reference, then compare the whole record. Rendering tests take a
 * frame from the host and sample single pixels or count differing ones, using pictures generated
 * in memory so that every expected colour is known.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/scene/BitmapText.h"
#include "platform/scene/Image.h"
#include "platform/scene/Stage.h"
#include "platform/testing/TestHost.h"

using platform::Point;
using platform::Rect;
using platform::testing::TestHost;
using namespace platform::scene;

namespace {

// Fills every pixel with one colour at alpha 255, so whatever a frame later shows of it differs
// from that colour through tint, alpha or the background, not through the picture itself.
std::shared_ptr<Texture> solidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  platform::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  }
  // The image is moved into the texture; its pixels must not be read here afterwards.
  return Texture::fromImage(std::move(image));
}

// Widens the bytes to int, so that differences between channels can go below zero without
// wrapping. Alpha is left out.
std::vector<int> rgb(const platform::Image& frame, int x, int y) {
  const auto* p = frame.at(x, y);
  return {p[0], p[1], p[2]};
}

// Allows 3 steps of 255 per channel, which absorbs rounding in blending but still tells the test
// colours apart. The pixel position goes into the message because many samples share this helper.
void expectColorNear(const platform::Image& frame, int x, int y, std::vector<int> expected) {
  const auto got = rgb(frame, x, y);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 3) << "at " << x << "," << y;
}

}  // namespace

// Builds a stage, a sprite scaled by 2 at (10, 20) and a quad with its own pivot and scale, so
// that each expected rectangle needs pivot, scale and position applied in the right order.
TEST(SceneBounds, PivotScaleAndNestingTransformTheRectangle) {
  auto stage = std::make_shared<Stage>(640, 960);
  auto outer = std::make_shared<Sprite>();
  outer->setPosition(10, 20);
  outer->setScale(2);
  auto quad = std::make_shared<Quad>(100, 50);
  quad->setPivot(50, 25);
  quad->setPosition(100, 50);
  quad->setScaleX(0.5);
  outer->addChild(quad);
  stage->addChild(outer);

  // In the sprite's units the left edge is 100 - 50 * 0.5 = 75 and the top is 50 - 25 = 25. The
  // width is 100 * 0.5 = 50 and the height stays 50.
  EXPECT_EQ(quad->getBounds(outer.get()), (Rect{75, 25, 50, 50}));
  // A null target means the outermost space. The sprite doubles the rectangle and shifts it: 10 +
  // 2 * 75 = 160, 20 + 2 * 25 = 70, and both sides become 100.
  EXPECT_EQ(quad->getBounds(nullptr), (Rect{160, 70, 100, 100}));
  // The sprite draws nothing itself, so its bounds are those of its child.
  EXPECT_EQ(outer->getBounds(stage.get()), (Rect{160, 70, 100, 100}));
  // Width is measured in the parent's units, 100 * 0.5 = 50. Setting it to 100 therefore works by
  // changing the scale to 100 / 100 = 1, and the steps below rely on that new scale.
  EXPECT_DOUBLE_EQ(quad->width(), 50);
  quad->setWidth(100);
  EXPECT_DOUBLE_EQ(quad->scaleX(), 1);

  // With the horizontal scale now 1, the quad's origin lies at (100 - 50, 50 - 25) = (50, 25) in
  // the sprite and at (10 + 100, 20 + 50) = (110, 70) on the stage. Going back must give the
  // origin again.
  const Point global = quad->localToGlobal({0, 0});
  EXPECT_EQ(global, (Point{110, 70}));
  EXPECT_EQ(quad->globalToLocal(global), (Point{0, 0}));

  // The middle of the 100 x 50 quad is the pivot it already has, so aligning must work from the
  // unscaled size and leave both values as they were.
  quad->alignPivot();
  EXPECT_EQ(quad->pivotX(), 50);
  EXPECT_EQ(quad->pivotY(), 25);
}

TEST(SceneBounds, ClipLimitsBoundsAndEmptyContainerIsAPoint) {
  auto holder = std::make_shared<Sprite>();
  holder->addChild(std::make_shared<Quad>(300, 300));
  // The child is 300 x 300, so the reported bounds have to be the part that survives the clip
  // rather than the child's full size.
  holder->setClipRect(Rect{0, 0, 100, 80});
  EXPECT_EQ(holder->getBounds(holder.get()), (Rect{0, 0, 100, 80}));
  auto empty = std::make_shared<Sprite>();
  empty->setPosition(5, 7);
  auto parent = std::make_shared<Sprite>();
  parent->addChild(empty);
  // With no content there is no size to report, but the position still counts: a zero-sized
  // rectangle at (5, 7) in the parent.
  EXPECT_EQ(empty->getBounds(parent.get()), (Rect{5, 7, 0, 0}));
}

TEST(SceneHitTest, RespectsPivotScaleClipVisibilityAndTouchability) {
  auto stage = std::make_shared<Stage>(640, 960);
  auto board = std::make_shared<Sprite>();
  // The clip is in the board's own units. With the board at (100, 100) it covers 100 to 300 on the
  // stage, while the scaled cell would reach from 150 to 350.
  board->setClipRect(Rect{0, 0, 200, 200});
  board->setPosition(100, 100);
  auto cell = std::make_shared<Quad>(100, 100);
  cell->setPivot(50, 50);
  cell->setScale(2);
  cell->setPosition(150, 150);  // covers 50..250 in the board, the clip cuts it at 200
  board->addChild(cell);
  stage->addChild(board);

  // Identity is what matters here, so the expected object is a raw pointer. The shared pointers
  // above keep these objects alive for the whole test.
  struct Case {
    Point at;
    DisplayObject* expected;
  };
  // Subtract 100 to get board positions: 160 becomes 60, inside the cell's 50 to 250. 320 becomes
  // 220, past the clip at 200, and 140 becomes 40, before the cell starts. 299 becomes 199, the
  // last whole position inside the clip.
  const Case cases[] = {
      {{160, 160}, cell.get()},   // inside cell and clip
      {{320, 320}, stage.get()},  // inside the cell but outside the clip: the stage takes it
      {{140, 140}, stage.get()},  // inside the clip but outside the scaled cell
      {{299, 299}, cell.get()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stage->hitTest(c.at), c.expected) << c.at.x << "," << c.at.y;
  }
  // The board has no surface of its own to hit, so once its one child is out of play the touch
  // falls through to the stage.
  cell->setTouchable(false);
  EXPECT_EQ(stage->hitTest({160, 160}), stage.get());
  cell->setTouchable(true);
  board->setTouchable(false);  // an untouchable parent hides its children from touches
  EXPECT_EQ(stage->hitTest({160, 160}), stage.get());
  // Touchability is restored first, so that the next miss can come from visibility alone.
  board->setTouchable(true);
  cell->setVisible(false);
  EXPECT_EQ(stage->hitTest({160, 160}), stage.get());
  // The stage is the fallback for every miss above. When it cannot be touched either, there is no
  // target left and the result is null.
  stage->setTouchable(false);
  EXPECT_EQ(stage->hitTest({10, 10}), nullptr);
}

TEST(SceneEvents, TouchesBubbleFromTargetToStageAndStopWhenAsked) {
  TestHost host;
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Quad>(100, 100);
  parent->addChild(child);
  host.stage().addChild(parent);

  // Each listener records a name for the Ended phase alone, which gives one entry per tap whatever
  // other phases are delivered.
  std::vector<std::string> order;
  child->addEventListener(events::TOUCH, [&](Event& e) {
    auto& touch = static_cast<TouchEvent&>(e);
    if (touch.getTouch(child.get(), TouchPhase::Ended)) order.push_back("child");
  });
  parent->addEventListener(events::TOUCH, [&](Event& e) {
    // While the event climbs, the target stays the object that was touched and the current target
    // is the object whose listener is running.
    EXPECT_EQ(e.target(), child.get());
    EXPECT_EQ(e.currentTarget(), parent.get());
    if (static_cast<TouchEvent&>(e).getTouch(parent.get(), TouchPhase::Ended)) order.push_back("parent");
  });
  host.stage().addEventListener(events::TOUCH, [&](Event& e) {
    if (static_cast<TouchEvent&>(e).getTouch(&host.stage(), TouchPhase::Ended)) order.push_back("stage");
  });
  host.tap(50, 50);
  EXPECT_EQ(order, (std::vector<std::string>{"child", "parent", "stage"}));

  order.clear();
  // This listener is added after the recording one, so "child" is already noted when propagation
  // stops. The parent and the stage then hear nothing.
  child->addEventListener(events::TOUCH, [](Event& e) { e.stopPropagation(); });
  host.tap(50, 50);
  EXPECT_EQ(order, (std::vector<std::string>{"child"}));

  // A non-bubbling event stays on its target; listeners run by priority, then in order.
  order.clear();
  // Must stay silent: the event below is dispatched without the bubbling argument, so it never
  // climbs to the parent.
  parent->addEventListener("custom", [&](Event&) { order.push_back("parent"); });
  child->addEventListener("custom", [&](Event&) { order.push_back("late"); });
  // Added last but with priority 10, so it runs before the listener that was added earlier with
  // the default priority.
  child->addEventListener(
      "custom", [&](Event&) { order.push_back("first"); }, 10);
  child->dispatchEventWith("custom");
  EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}

// A popup removes itself from the scene while an event from its own button is still climbing. The
// test fixes two rules: the list of ancestors is settled when the event fires, and the objects on
// that path live until delivery ends.
TEST(SceneEvents, APopupThatClosesItselfWhileItsEventBubblesStaysAliveUntilTheEnd) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto holder = std::make_shared<Sprite>();
  stage->addChild(holder);
  std::weak_ptr<DisplayObject> popupAlive, buttonAlive;
  std::vector<std::string> heard;
  {
    // Held only by the scene, as a view that forgets its popup would. Allocated apart from
    // their control blocks, so that the weak pointers below leave a freed object freed memory.
    auto popup = std::shared_ptr<Sprite>(new Sprite());
    auto button = std::shared_ptr<Quad>(new Quad(10, 10));
    popup->addChild(button);
    holder->addChild(popup);
    // Weak pointers watch the two objects without owning them. When this block ends the local
    // shared pointers go away, and the tree is the sole owner.
    popupAlive = popup;
    buttonAlive = button;
    // The listener holds a raw pointer to its own button. A shared pointer stored there would make
    // the button own itself, and it would never be freed.
    button->addEventListener(events::TOUCH, [b = button.get()](Event& e) {
      // The second argument makes the new event bubble. It is dispatched from inside the touch
      // event, so two deliveries are under way when the popup goes.
      if (static_cast<TouchEvent&>(e).getTouch(b, TouchPhase::Began)) b->dispatchEventWith("triggered", true);
    });
    button->addEventListener("triggered", [&](Event&) { heard.push_back("button"); });
    popup->addEventListener("triggered", [&, p = popup.get()](Event&) {
      heard.push_back("popup closes");
      p->removeFromParent();  // drops the popup's last owner
    });
    // Runs after the listener that detached the popup, which shows that the remaining listeners of
    // the same object are still called.
    popup->addEventListener("triggered", [&](Event&) { heard.push_back("popup"); });
  }
  // The ancestors the button had when it fired still hear it, and everything on the way
  // lives until the delivery is over.
  auto seenAbove = [&](const char* who) {
    // The name is captured by value because the parameter is gone once this outer call returns.
    // The weak pointers are locals of the test and outlive the listeners' use, so references are
    // enough for them.
    return [&, who](Event& e) {
      heard.push_back(who);
      EXPECT_FALSE(popupAlive.expired()) << who;
      EXPECT_FALSE(buttonAlive.expired()) << who;
      EXPECT_EQ(e.target(), buttonAlive.lock().get()) << who;
    };
  };
  holder->addEventListener("triggered", seenAbove("holder"));
  stage->addEventListener("triggered", seenAbove("stage"));

  // Finger 0 lands at (5, 5), inside the 10 x 10 button. The whole chain of events has run by the
  // time this call returns.
  stage->touchBegan(0, 5, 5);
  EXPECT_EQ(heard, (std::vector<std::string>{"button", "popup closes", "popup", "holder", "stage"}));
  EXPECT_EQ(holder->numChildren(), 0);
  // Keeping the objects alive during delivery must not turn into a leak: both are gone as soon as
  // it is over.
  EXPECT_TRUE(popupAlive.expired());
  EXPECT_TRUE(buttonAlive.expired());
  stage->touchEnded(0, 5, 5);  // the touch of the freed button ends quietly

  // Stopping still ends the walk; a dispatcher outside the tree, or an object nobody shares,
  // just hears its own event.
  heard.clear();
  auto leaf = std::make_shared<Quad>(1, 1);
  holder->addChild(leaf);
  holder->addEventListener("stop", [&](Event& e) {
    heard.push_back("holder stops");
    e.stopPropagation();
  });
  stage->addEventListener("stop", [&](Event&) { heard.push_back("stage"); });
  // The holder stops this event, so the stage's listener stays silent although the event bubbles.
  leaf->dispatchEventWith("stop", true);
  // A plain dispatcher has no parent, so asking for a bubbling event gives it nothing to climb.
  EventDispatcher bus;
  bus.addEventListener("plain", [&](Event&) { heard.push_back("bus"); });
  bus.dispatchEventWith("plain", true);
  // Lives on the stack with no shared pointer owning it. Dispatching must therefore not depend on
  // being able to take shared ownership of the object.
  Quad unshared(1, 1);
  unshared.addEventListener("plain", [&](Event&) { heard.push_back("unshared"); });
  unshared.dispatchEventWith("plain", true);
  EXPECT_EQ(heard, (std::vector<std::string>{"holder stops", "bus", "unshared"}));
}

TEST(SceneEvents, TouchKeepsItsTargetAndTwoFingersTravelTogether) {
  TestHost host;
  auto a = std::make_shared<Quad>(100, 100);
  host.stage().addChild(a);
  std::vector<TouchPhase> phases;
  size_t mostFingers = 0;
  a->addEventListener(events::TOUCH, [&](Event& e) {
    auto& t = static_cast<TouchEvent&>(e);
    if (auto* touch = t.getTouch(a.get(), TouchPhase::Ended)) phases.push_back(touch->phase);
    if (auto* touch = t.getTouch(a.get(), TouchPhase::Began)) phases.push_back(touch->phase);
    mostFingers = std::max(mostFingers, t.getTouches(a.get()).size());
  });
  // The drag ends at (400, 400), far outside the 100 x 100 quad. The quad still gets the Ended
  // phase because a touch belongs to the object it began on.
  host.drag(50, 50, 400, 400);  // leaves the quad, still its touch
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
  host.pinch(50, 50, 20, 60);
  // Counted within single events, so a value of 2 means that both fingers arrived together in one
  // event.
  EXPECT_EQ(mostFingers, 2u);
  EXPECT_EQ(host.stage().activeTouchCount(), 0);
}

TEST(SceneEvents, AddedBubblesAndStageNotificationsReachTheSubtree) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto root = std::make_shared<Sprite>();
  stage->addChild(root);
  // The screen and its leaf are joined before either is on the stage, so attaching the screen has
  // to notify a descendant that was not itself moved.
  auto screen = std::make_shared<Sprite>();
  auto leaf = std::make_shared<Quad>(1, 1);
  screen->addChild(leaf);
  int addedSeenAtRoot = 0, leafOnStage = 0, leafOffStage = 0;
  root->addEventListener(events::ADDED, [&](Event& e) {
    if (e.target() == screen.get()) ++addedSeenAtRoot;
  });
  leaf->addEventListener(events::ADDED_TO_STAGE, [&](Event&) { ++leafOnStage; });
  leaf->addEventListener(events::REMOVED_FROM_STAGE, [&](Event&) { ++leafOffStage; });
  root->addChild(screen);
  root->addChild(screen);  // already a child: only moves to the top
  screen->removeFromParent();
  // A single count for each also shows that adding the same child again fires neither a second
  // ADDED nor another round of stage notifications.
  EXPECT_EQ(addedSeenAtRoot, 1);
  EXPECT_EQ(leafOnStage, 1);
  EXPECT_EQ(leafOffStage, 1);
  EXPECT_EQ(screen->parent(), nullptr);
}

TEST(SceneRendering, DrawsOnlyWhenSomethingChanged) {
  TestHost host;
  // Even with this switched on, turns in which nothing changed must not add to the count of drawn
  // frames.
  host.setDrawsEveryTurn(true);
  auto quad = std::make_shared<Quad>(10, 10, 0xFF0000);
  host.stage().addChild(quad);
  host.pump();
  // Taken after the first pump, since adding the quad is itself a change that has to be drawn. The
  // later checks are relative to this number.
  const int drawn = host.app().framesDrawn();
  host.pump();
  host.advance(1.0);
  EXPECT_EQ(host.app().framesDrawn(), drawn);
  quad->setX(20);
  host.pump();
  EXPECT_EQ(host.app().framesDrawn(), drawn + 1);
}

TEST(SceneRendering, HeadlessFrameShowsColoursClipTintAndNineSlice) {
  TestHost host(320, 240);
  host.stage().setColor(0x102030);
  auto red = std::make_shared<Quad>(40, 40, 0xFF0000);
  red->setPosition(10, 10);
  auto clipped = std::make_shared<Sprite>();
  // The clip is in the sprite's units, so on the stage it covers x from 100 to 120. The green quad
  // would reach 140, which makes x = 130 a point that the clip alone removes.
  clipped->setClipRect(Rect{0, 0, 20, 20});
  clipped->setPosition(100, 10);
  clipped->addChild(std::make_shared<Quad>(40, 40, 0x00FF00));
  auto tinted = std::make_shared<platform::scene::Image>(solidTexture(8, 8, 255, 255, 255));
  // A tint multiplies the picture's channels. White times blue is pure blue, so the sample shows
  // the tint unchanged.
  tinted->setColor(0x0000FF);
  tinted->setScale(4);  // 32 x 32
  tinted->setPosition(200, 10);
  auto half = std::make_shared<Quad>(20, 20, 0xFFFFFF);
  // Half alpha lands midway between white and the stage colour, for example (255 + 16) / 2 = 135
  // in the red channel.
  half->setAlpha(0.5);
  half->setPosition(10, 100);

  // A nine-slice picture: a 3x3 texture with a white centre and red edges, stretched to 60x30;
  // corners keep 1 pixel, so the centre dominates.
  platform::Image nine(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      auto* p = nine.at(x, y);
      const bool centre = x == 1 && y == 1;
      p[0] = 255, p[1] = centre ? 255 : 0, p[2] = centre ? 255 : 0, p[3] = 255;
    }
  // The grid names the middle cell, starting at (1, 1) and 1 x 1 in size, which leaves borders of
  // one pixel. At 60 x 30 the centre grows to 58 x 28, so the frame is white at (130, 115) and red
  // in the leftmost column, x = 100.
  auto sliced = std::make_shared<Scale9Image>(Texture::fromImage(std::move(nine), false), Rect{1, 1, 1, 1});
  sliced->setSize(60, 30);
  sliced->setPosition(100, 100);
  for (auto& o : std::vector<DisplayObjectPtr>{red, clipped, tinted, half, sliced}) host.stage().addChild(o);

  const auto frame = host.frame();
  // Stops the test on a wrong width, because the samples below would otherwise read from the wrong
  // places.
  ASSERT_EQ(frame.width, 320);
  expectColorNear(frame, 30, 30, {255, 0, 0});
  expectColorNear(frame, 5, 5, {0x10, 0x20, 0x30});
  expectColorNear(frame, 110, 15, {0, 255, 0});
  expectColorNear(frame, 130, 15, {0x10, 0x20, 0x30});  // cut away by the clip
  expectColorNear(frame, 215, 25, {0, 0, 255});
  expectColorNear(frame, 20, 110, {(255 + 0x10) / 2, (255 + 0x20) / 2, (255 + 0x30) / 2});
  expectColorNear(frame, 130, 115, {255, 255, 255});
  expectColorNear(frame, 100, 115, {255, 0, 0});
  ASSERT_TRUE(host.saveFrame(std::string(SUDOKU_TEST_OUTPUT_DIR) + "/scene-frame.png"));
}

TEST(SceneRendering, TurnedPicturesKeepTheirTintAndAlpha) {
  TestHost host(200, 100);
  host.stage().setColor(0x102030);
  const auto white = solidTexture(40, 40, 255, 255, 255);
  // Integer mix at alpha 0.5. For red over the background it gives (255 + 16) / 2 = 135, then 16
  // and 24.
  const auto over = [](int colour, int background) { return (colour + background) / 2; };
  const struct {
    double rotation;        // of the picture itself
    double holderRotation;  // of the sprite around it
    std::uint32_t tint;
    double alpha;
    std::vector<int> expected;
  } cases[] = {
      {0, 0, 0xFF0000, 0.5, {over(255, 0x10), over(0, 0x20), over(0, 0x30)}},  // the straight path
      {0.01, 0, 0xFF0000, 0.5, {over(255, 0x10), over(0, 0x20), over(0, 0x30)}},
      {0.8, 0, 0xFF0000, 0.5, {over(255, 0x10), over(0, 0x20), over(0, 0x30)}},
      {0, 0.3, 0xFF0000, 0.5, {over(255, 0x10), over(0, 0x20), over(0, 0x30)}},
      {0.8, 0, 0x00FF00, 1.0, {0, 255, 0}},
      {0.4, 0, 0xFFFFFF, 1.0, {255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation) + ", holder " + std::to_string(c.holderRotation));
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(100, 50);
    holder->setRotation(c.holderRotation);
    auto image = std::make_shared<platform::scene::Image>(white);
    // Puts the pivot in the middle of the picture, so every rotation turns it around (100, 50) and
    // the sampled pixel stays covered. The corners reach at most about 28 pixels from there, which
    // keeps y = 5 clear at any angle.
    image->alignPivot();
    image->setRotation(c.rotation);
    image->setColor(c.tint);
    image->setAlpha(c.alpha);
    holder->addChild(image);
    host.stage().addChild(holder);
    const auto frame = host.frame();
    expectColorNear(frame, 100, 50, c.expected);
    expectColorNear(frame, 100, 5, {0x10, 0x20, 0x30});  // beyond the picture's reach
    // Without this the half-transparent picture of the next case would blend over the previous one
    // instead of the background.
    host.stage().removeChildren();
  }
}

TEST(SceneBitmapText, AutoScaleShrinksToTheBoxAndNeverGrows) {
  // A font of one 10x20 glyph "8" with advance 10 and size 20.
  auto font = std::make_shared<BitmapFont>("TestDigits", 20, 20, 16);
  BitmapChar eight;
  eight.id = '8';
  eight.texture = solidTexture(10, 20, 0, 0, 0);
  eight.xAdvance = 10;
  font->addChar(eight);
  // The texts below find the font by its name, so it has to be registered before they are
  // measured.
  BitmapFont::registerFont(font);

  // Eight glyphs of advance 10 need 80 units in a box of 40, so the scale is 0.5. The height
  // becomes 20 * 0.5 = 10 and the top (20 - 10) / 2 = 5.
  BitmapText wide(40, 20, "88888888", "TestDigits", 20);  // 80 wide at full size
  wide.setAutoScale(true);
  const Rect shrunk = wide.textBounds();
  EXPECT_NEAR(shrunk.width, 40, 1e-9);
  EXPECT_NEAR(shrunk.height, 10, 1e-9);  // keeps its aspect
  EXPECT_NEAR(shrunk.y, 5, 1e-9);        // centred vertically

  BitmapText narrow(100, 40, "88", "TestDigits", 20);
  narrow.setAutoScale(true);
  // The 20 x 20 text already fits, so it keeps its size and is centred: (100 - 20) / 2 = 40 and
  // (40 - 20) / 2 = 10.
  EXPECT_EQ(narrow.textBounds(), (Rect{40, 10, 20, 20}));
  narrow.setHAlign(HAlign::Right);
  narrow.setVAlign(VAlign::Bottom);
  // Right and bottom use up all the free space: 100 - 20 = 80 and 40 - 20 = 20.
  EXPECT_EQ(narrow.textBounds(), (Rect{80, 20, 20, 20}));

  // An unknown font name is not an error here: the text just has empty bounds.
  BitmapText missing(10, 10, "8", "NoSuchFont", 12);
  EXPECT_TRUE(missing.textBounds().isEmpty());
}

TEST(SceneRendering, ATextureOutlivesItsRendererAndUploadsAgainToTheNext) {
  auto texture = solidTexture(4, 4, 0, 200, 0);
  {
    // The inner block destroys the first host before the second one exists, while the texture
    // stays owned by this test. Whatever the first renderer kept for it is of no use to the
    // second.
    TestHost first(64, 64);
    first.stage().addChild(std::make_shared<platform::scene::Image>(texture));
    expectColorNear(first.frame(), 1, 1, {0, 200, 0});
  }
  TestHost second(64, 64);
  auto image = std::make_shared<platform::scene::Image>(texture);
  image->setScale(4);
  second.stage().addChild(image);
  expectColorNear(second.frame(), 8, 8, {0, 200, 0});
}

namespace {

// A checker of one-pixel squares: any resampling of it shows as grey.
platform::Image checker(int w, int h) {
  platform::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = image.at(x, y);
      // Neighbours always differ: (0, 0) is black, (1, 0) and (0, 1) are white, (1, 1) is black
      // again.
      const std::uint8_t v = (x + y) % 2 ? 255 : 0;
      p[0] = p[1] = p[2] = v, p[3] = 255;
    }
  return image;
}

}  // namespace

// A picture of twice the pixels at scale 2 takes the place of the 1x one: same size in points,
// and on a stage drawn at 2x every one of its pixels reaches the screen.
TEST(SceneTextureScale, ATwiceAsLargePictureHasTheSameSizeAndShowsAllItsPixels) {
  const auto unit = Texture::fromImage(checker(8, 6), false);
  // The last argument says that two pixels make one point, so 16 x 12 pixels measure 8 x 6 points,
  // the same as the picture above.
  const auto sharp = Texture::fromImage(checker(16, 12), false, 2);
  EXPECT_EQ(sharp->width(), unit->width());
  EXPECT_EQ(sharp->height(), unit->height());
  // The area is counted in pixels, unlike width and height, which are in points.
  EXPECT_EQ(sharp->area(), (Rect{0, 0, 16, 12}));
  // The region is given in pixels too and takes over the scale of its source, so 8 x 6 pixels come
  // out as 4 x 3 points.
  const auto part = Texture::region(sharp, Rect{4, 2, 8, 6});
  EXPECT_EQ(part->scale(), 2);
  EXPECT_EQ(part->width(), 4);
  EXPECT_EQ(part->height(), 3);

  TestHost host(1280, 1920);
  auto screen = std::make_shared<Sprite>();
  screen->setScale(2);
  auto a = std::make_shared<platform::scene::Image>(unit);
  auto b = std::make_shared<platform::scene::Image>(sharp);
  b->setPosition(20, 0);
  screen->addChild(a);
  screen->addChild(b);
  host.stage().addChild(screen);
  EXPECT_EQ(a->getBounds(&host.stage()).width, b->getBounds(&host.stage()).width);
  // The sprite's scale of 2 turns x = 20 into 40 and 8 x 6 points into 16 x 12, one frame pixel
  // for each pixel of the sharp picture.
  EXPECT_EQ(b->getBounds(&host.stage()), (Rect{40, 0, 16, 12}));

  const auto frame = host.frame();
  // Counts pixels that miss the checker pattern. One channel is enough because the pattern is
  // grey.
  int sharpMismatches = 0, unitMismatches = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      const int expected = (x + y) % 2 ? 255 : 0;
      sharpMismatches += std::abs(frame.at(40 + x, y)[0] - expected) > 3;
      unitMismatches += std::abs(frame.at(x, y)[0] - expected) > 3;
    }
  EXPECT_EQ(sharpMismatches, 0);
  // More than 64 of the 192 pixels must be wrong. If each unit pixel simply became a 2 x 2 block,
  // half of every block would miss, 96 in total.
  EXPECT_GT(unitMismatches, 16 * 12 / 3) << "the 1x picture cannot show one-pixel detail at 2x";
}

// The grid of a nine-slice picture is in points: corners of a 2x picture keep the size the
// 1x one's do, so both draw the same frame.
TEST(SceneTextureScale, NineSliceGridCountsInPointsAtEveryScale) {
  // Draws the same 6 x 6 point picture at either scale: side 6 with corners of 2 pixels, or side
  // 12 with corners of 4.
  const auto nine = [](int scale) {
    const int side = 6 * scale, corner = 2 * scale;
    platform::Image image(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const bool edgeX = x < corner || x >= side - corner, edgeY = y < corner || y >= side - corner;
        auto* p = image.at(x, y);
        p[0] = edgeX && edgeY ? 255 : 0;  // corners red
        // The inequality holds when exactly one of the two is true, which leaves out both the
        // corners and the centre.
        p[1] = edgeX != edgeY ? 255 : 0;  // edges green
        p[2] = !edgeX && !edgeY ? 255 : 0;
        p[3] = 255;
      }
    return Texture::fromImage(std::move(image), false, scale);
  };
  // Frames are stored by value, so they can be compared after the hosts that drew them are gone.
  std::vector<platform::Image> frames;
  for (int scale : {1, 2}) {
    TestHost host(64, 48);
    // The same grid serves both scales. Read as pixels, it would cut the corners of the larger
    // picture in half.
    auto sliced = std::make_shared<Scale9Image>(nine(scale), Rect{2, 2, 2, 2});
    EXPECT_EQ(sliced->width(), 6);
    sliced->setSize(40, 30);
    sliced->setPosition(4, 4);
    host.stage().addChild(sliced);
    frames.push_back(host.frame());
  }
  int differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) differing += std::memcmp(frames[0].at(x, y), frames[1].at(x, y), 3) != 0;
  EXPECT_EQ(differing, 0);
  expectColorNear(frames[1], 5, 5, {255, 0, 0});   // a corner, 2 points wide
  // The picture starts at 4 and its corner covers 4 and 5, so the centre begins at 6 and this
  // sample lies just inside it.
  expectColorNear(frames[1], 7, 7, {0, 0, 255});   // the centre starts after it
  expectColorNear(frames[1], 20, 5, {0, 255, 0});  // the top edge
}
