/*
 * Tests the context that connects components, an event bus and a display tree. Components are
 * added first; start() then wires them, which is when they inject each other and subscribe, and
 * calls their post-construct hooks. Events sent to the central dispatcher or to the root reach the
 * handlers, and display objects entering or leaving the tree are announced to subscribers. Most
 * components append to one shared trace, which the tests compare to check order. The last test
 * covers EventMap, which keeps track of listeners so they can be removed together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/context/Context.h"
#include "platform/context/EventMap.h"
#include "platform/scene/Image.h"

using namespace platform::context;
namespace scene = platform::scene;

namespace {

// Shared by the components of all tests in this file, so SetUp clears it; some tests clear it
// again after start() to drop the wiring entries.
std::vector<std::string> g_trace;

class NavEvent : public BusEvent {
 public:
  NavEvent() : BusEvent("navigate_to_lobby_screens") {}
  scene::DisplayObject* view = nullptr;
  bool forceRemove = true;
  bool withAnimation = false;
  // Gives handleFields its values by name. The type stored matters: `view` goes in as
  // scene::DisplayObject*, and std::any_cast succeeds only with exactly that type, not with
  // scene::Quad*.
  std::optional<FieldValue> field(std::string_view name) const override {
    if (name == "view") return FieldValue(view);
    if (name == "forceRemove") return FieldValue(forceRemove);
    if (name == "withAnimation") return FieldValue(withAnimation);
    return std::nullopt;
  }
};

// Both packages define SoundEvent.PLAY_EFFECT with different texts, so a lookup shows which
// package has priority.
EventCatalog catalog() {
  EventCatalog c;
  c.addPackage({{"ScreenNavigationEvent", {{"NAVIGATE_TO_LOBBY_SCREENS", "navigate_to_lobby_screens"}}},
                {"SoundEvent", {{"PLAY_EFFECT", "play_effect"}}}});
  c.addPackage(
      {{"SoundEvent", {{"PLAY_EFFECT", "shadowed"}}}, {"CrosspromotionEvent", {{"PROMO_SHOWED", "promo_showed"}}}});
  return c;
}

struct Model {
  int value = 0;
};

class Controller : public Component {
 public:
  void wire(Wiring& w) override {
    g_trace.push_back("wire controller");
    model = w.inject<Model>();
    bus = &w.dispatcher();
    w.handle("ScreenNavigationEvent.NAVIGATE_TO_LOBBY_SCREENS", [this](scene::Event&) {
      g_trace.push_back("controller handles");
      // The model is changed before the nested event goes out. The mediator shares the same Model,
      // so its trace entry reads 42 and not 0 when the controller has run first.
      model->value = 42;
      scene::Event nested("play_effect");
      bus->dispatchEvent(nested);  // completes before the mediators see the outer event
    });
  }
  void postConstruct() override { g_trace.push_back("post controller"); }
  std::shared_ptr<Model> model;
  scene::EventDispatcher* bus = nullptr;
};

// A display object that is a component too: it is never passed to context.add, and adding it to
// the tree is what gets its postConstruct called.
class Screen : public scene::Sprite, public Component {
 public:
  void postConstruct() override { g_trace.push_back("screen post-construct"); }
};
// Accepted by the fixture's predicate, but neither a Component nor a Screen, so it must leave no
// trace.
class OtherScreen : public scene::Sprite {};

class Mediator : public Component {
 public:
  void wire(Wiring& w) override {
    g_trace.push_back("wire mediator");
    model = w.inject<Model>();
    w.handle("com.maker.game.events.SoundEvent.PLAY_EFFECT",
             [](scene::Event&) { g_trace.push_back("mediator sound"); });
    // The names are separated by commas, with stray spaces and a tab around them that must be
    // ignored. The values arrive in the order of this list.
    w.handleFields("ScreenNavigationEvent.NAVIGATE_TO_LOBBY_SCREENS", " view ,forceRemove,\twithAnimation ",
                   [this](const std::vector<FieldValue>& f) {
                     g_trace.push_back("mediator handles, model " + std::to_string(model->value));
                     fields = f;
                   });
    w.onViewAdded<Screen>([](Screen&) { g_trace.push_back("mediator sees screen"); });
    w.onViewRemoved<Screen>([](Screen&) { g_trace.push_back("mediator loses screen"); });
  }
  void postConstruct() override { g_trace.push_back("post mediator"); }
  std::shared_ptr<Model> model;
  std::vector<FieldValue> fields;
};

// The context refers to *root, so root is declared before it: members are built in this order and
// destroyed in reverse.
struct ContextFixture : ::testing::Test {
  void SetUp() override { g_trace.clear(); }
  std::shared_ptr<scene::Sprite> root = std::make_shared<scene::Sprite>();
  std::shared_ptr<Controller> controller = std::make_shared<Controller>();
  std::shared_ptr<Mediator> mediator = std::make_shared<Mediator>();
  std::shared_ptr<Model> model = std::make_shared<Model>();
  Context context{*root, catalog(), [](const scene::DisplayObject& o) {
                    return dynamic_cast<const Screen*>(&o) || dynamic_cast<const OtherScreen*>(&o);
                  }};
  // The model is added last although both other components inject it, so this also checks that
  // injection does not depend on the order of adding.
  void startAll() {
    context.add(controller);
    context.add(mediator);
    context.add(model);
    context.start();
  }
};

}  // namespace

TEST_F(ContextFixture, WiresInOrderThenPostConstructsAndInjectsSharedComponents) {
  startAll();
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"wire controller", "wire mediator", "post controller", "post mediator"}));
  EXPECT_EQ(controller->model, model);
  EXPECT_EQ(mediator->model, model);
}

TEST_F(ContextFixture, ControllersHandleFirstNestedDispatchCompletesAndFieldsArriveInOrder) {
  startAll();
  g_trace.clear();
  auto shown = std::make_shared<scene::Quad>(1, 1);
  NavEvent event;
  event.view = shown.get();
  context.dispatcher().dispatchEvent(event);
  // The mediator's sound entry comes between the two others because the controller dispatches
  // "play_effect" from inside its own handler.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"controller handles", "mediator sound", "mediator handles, model 42"}));
  ASSERT_EQ(mediator->fields.size(), 3u);
  EXPECT_EQ(std::any_cast<scene::DisplayObject*>(mediator->fields[0]), shown.get());
  EXPECT_EQ(std::any_cast<bool>(mediator->fields[1]), true);
  EXPECT_EQ(std::any_cast<bool>(mediator->fields[2]), false);

  // The same event on the root (or bubbling up to it) reaches each handler once as well.
  g_trace.clear();
  root->dispatchEvent(event);
  EXPECT_EQ(g_trace.size(), 3u);
}

TEST_F(ContextFixture, ScreensAreWiredBeforeTheirHooksAndOnlyExactClassesAreAnnounced) {
  startAll();
  g_trace.clear();
  auto screen = std::make_shared<Screen>();
  root->addChild(screen);
  root->addChild(std::make_shared<OtherScreen>());
  // Taking the screen out of the tree triggers the third entry. OtherScreen stays in the tree and
  // is announced to nobody, since the mediator subscribed for Screen.
  screen->removeFromParent();
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"screen post-construct", "mediator sees screen", "mediator loses screen"}));
}

TEST_F(ContextFixture, ConfigurationMistakesAreLoud) {
  // Asks for a std::string that nobody added to the context, so start() must throw.
  struct Needy : Component {
    void wire(Wiring& w) override { w.inject<std::string>(); }
  };
  Context bad(*root, catalog(), nullptr);
  bad.add(std::make_shared<Needy>());
  EXPECT_THROW(bad.start(), ConfigurationError);

  const EventCatalog c = catalog();
  EXPECT_EQ(c.resolve("a.b.c.SoundEvent.PLAY_EFFECT"), "play_effect");  // the first package wins
  EXPECT_EQ(c.resolve("CrosspromotionEvent.PROMO_SHOWED"), "promo_showed");
  // A name without a dot is taken as the event type itself and passes through unchanged.
  EXPECT_EQ(c.resolve("plain_type"), "plain_type");
  EXPECT_THROW(c.resolve("NoSuchEvent.X"), ConfigurationError);
  EXPECT_THROW(c.resolve("SoundEvent.NO_SUCH"), ConfigurationError);

  startAll();
  // Has the right type text but is a plain scene::Event without named fields, so the mediator's
  // field handler cannot be served and the dispatch throws.
  scene::Event fieldless("navigate_to_lobby_screens");
  EXPECT_THROW(context.dispatcher().dispatchEvent(fieldless), ConfigurationError);
}

TEST(EventMapTest, AddsOnceAndRemovesEverything) {
  scene::EventDispatcher button;
  EventMap map;
  int calls = 0;
  map.add(button, "triggered", "onPlay", [&](scene::Event&) { ++calls; });
  // Same target, type and name as the line before, so it is not added again, even though the
  // lambda is a different object.
  map.add(button, "triggered", "onPlay", [&](scene::Event&) { ++calls; });
  map.add(button, "triggered", "onOther", [&](scene::Event&) { calls += 10; });
  button.dispatchEventWith("triggered");
  // One "onPlay" and one "onOther" make 1 + 10; a doubled listener would give 12.
  EXPECT_EQ(calls, 11);
  map.remove(button, "triggered", "onOther");
  button.dispatchEventWith("triggered");
  // Only "onPlay" is left and adds 1 to the 11 from before.
  EXPECT_EQ(calls, 12);
  map.removeAll();
  EXPECT_EQ(map.size(), 0);
  EXPECT_FALSE(button.hasEventListener("triggered"));
}
