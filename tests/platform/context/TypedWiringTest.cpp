// Subscriptions by event class: the handler gets the event as its own class and reads its fields.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/Context.h"
#include "platform/scene/DisplayObjectContainer.h"

using namespace platform::context;
namespace scene = platform::scene;

namespace {

// An event with its own fields and a table of its constants. `bubbles` is off by default, so a
// test that sends it from deep in the tree has to turn it on.
class MoveEvent : public BusEvent {
 public:
  static constexpr const char* MOVED = "moved";
  static constexpr const char* UNDONE = "undone";
  // Pairs each constant's name with its type text. The catalog is built from this table, and
  // EventType::declares checks a type text against it.
  static constexpr auto CONSTANTS = std::to_array<EventConstant>({{"MOVED", MOVED}, {"UNDONE", UNDONE}});
  explicit MoveEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}
  std::string cell;
  int number = 0;
};

class ChimeEvent : public BusEvent {
 public:
  static constexpr const char* CHIME = "chime";
  static constexpr auto CONSTANTS = std::to_array<EventConstant>({{"CHIME", CHIME}});
  ChimeEvent() : BusEvent(CHIME) {}
};

// Derives from BusEvent but has no CONSTANTS table, which is enough for TypedEvent to reject it.
class Untabled : public BusEvent {
 public:
  using BusEvent::BusEvent;
};

// Mistakes that must not compile: these fail the build, not a test run.
static_assert(TypedEvent<MoveEvent> && !TypedEvent<Untabled> && !TypedEvent<scene::Event>);
// A type text belongs to the class whose table lists it, so "chime" is not valid for MoveEvent.
static_assert(EventType<MoveEvent>::declares("undone") && !EventType<MoveEvent>::declares(ChimeEvent::CHIME));
// A handler may take the event or nothing at all.
static_assert(EventHandler<void (*)(MoveEvent&), MoveEvent> && EventHandler<void (*)(), MoveEvent>);
static_assert(EventHandler<void (*)(BusEvent&), MoveEvent>);  // a handler of a base class takes it too
static_assert(!EventHandler<void (*)(ChimeEvent&), MoveEvent> && !EventHandler<void (*)(int), MoveEvent>);

// Filled by the handlers of this file; SetUp clears it because it outlives each fixture.
std::vector<std::string> g_trace;

class Controller : public Component {
 public:
  void wire(Wiring& w) override {
    bus = &w.dispatcher();
    w.on<MoveEvent>(MoveEvent::MOVED, [this](MoveEvent& e) {
      g_trace.push_back("controller " + e.cell + "=" + std::to_string(e.number));
      ChimeEvent chime;
      bus->dispatchEvent(chime);  // completes before the mediator sees the move
    });
  }
  scene::EventDispatcher* bus = nullptr;
};

class Mediator : public Component {
 public:
  // Subscribes to MOVED twice, once by catalog name and once by class. The expected traces have
  // the two entries in this order, so swapping the lines changes the result.
  void wire(Wiring& w) override {
    w.on<ChimeEvent>(ChimeEvent::CHIME, [] { g_trace.push_back("mediator chime"); });
    w.handle("MoveEvent.MOVED", [](scene::Event&) { g_trace.push_back("mediator by name"); });
    w.on<MoveEvent>(MoveEvent::MOVED, [](MoveEvent& e) { g_trace.push_back("mediator " + e.cell); });
  }
};

// Joins the context when it is added to the root, and counts undo events in a member so the count
// can still be read after it has been detached.
class Screen : public scene::Sprite, public Component {
 public:
  void wire(Wiring& w) override {
    w.on<MoveEvent>(MoveEvent::UNDONE, [this] { ++undos; });
  }
  int undos = 0;
};

// The names given here are the ones used in lookups such as "MoveEvent.MOVED"; the constants come
// from the classes.
EventCatalog catalog() {
  EventCatalog c;
  c.addPackage({eventClass<MoveEvent>("MoveEvent"), eventClass<ChimeEvent>("ChimeEvent")});
  return c;
}

struct TypedWiring : ::testing::Test {
  // `context` is already constructed when SetUp runs, with `root` declared before it because it
  // refers to it. The controller is added before the mediator, and the traces expect its handler
  // first.
  void SetUp() override {
    g_trace.clear();
    context.add(std::make_shared<Controller>());
    context.add(std::make_shared<Mediator>());
    context.start();
  }
  std::shared_ptr<scene::Sprite> root = std::make_shared<scene::Sprite>();
  Context context{*root, catalog(), [](const scene::DisplayObject& o) { return dynamic_cast<const Screen*>(&o); }};
};

}  // namespace

TEST_F(TypedWiring, HandlersGetTheirOwnClassWithItsFieldsOnceWhereverTheEventIsSent) {
  // The controller handles the move, and its nested chime reaches the mediator before the move
  // does. Then come the mediator's two MOVED handlers. The same four entries are expected for each
  // way of sending, so a handler reached through both root and central dispatcher would show up
  // twice.
  const std::vector<std::string> once{"controller b7=5", "mediator chime", "mediator by name", "mediator b7"};
  // Bubbling is turned on for the third case, where the event starts at a leaf two levels below
  // the root.
  MoveEvent move(MoveEvent::MOVED, true);
  move.cell = "b7";
  move.number = 5;
  context.dispatcher().dispatchEvent(move);
  EXPECT_EQ(g_trace, once) << "on the central dispatcher";

  g_trace.clear();
  root->dispatchEvent(move);
  EXPECT_EQ(g_trace, once) << "on the root";

  g_trace.clear();
  auto leaf = std::make_shared<scene::Sprite>();
  auto branch = std::make_shared<scene::Sprite>();
  branch->addChild(leaf);
  root->addChild(branch);
  leaf->dispatchEvent(move);
  EXPECT_EQ(g_trace, once) << "bubbling up to the root";

  // The sender reuses its event; the handlers read the fields as they are now.
  g_trace.clear();
  move.cell = "c1";
  move.number = 9;
  context.dispatcher().dispatchEvent(move);
  // The first entry is enough to show that the fields are read at dispatch and not kept from the
  // earlier sends.
  EXPECT_EQ(g_trace.front(), "controller c1=9");
}

TEST_F(TypedWiring, AnEventOfAnotherClassReachesOnlyTheHandlersThatTakeNoEvent) {
  ChimeEvent chimeOnly;
  context.dispatcher().dispatchEvent(chimeOnly);
  EXPECT_EQ(g_trace, std::vector<std::string>{"mediator chime"});

  // A plain event with a typed handler's type text is a sender's mistake, as loud as a missing field.
  g_trace.clear();
  BusEvent impostor(MoveEvent::MOVED);
  // Its type text is "moved", but the object is a plain BusEvent and cannot be handed over as a
  // MoveEvent, so the dispatch throws.
  EXPECT_THROW(context.dispatcher().dispatchEvent(impostor), ConfigurationError);
  // The chime handler takes no event, so the class of the sender's object does not matter and the
  // plain BusEvent gets through.
  BusEvent plainChime(ChimeEvent::CHIME);
  context.dispatcher().dispatchEvent(plainChime);
  EXPECT_EQ(g_trace, std::vector<std::string>{"mediator chime"});
}

TEST_F(TypedWiring, AScreensHandlersGoWhenItIsDetached) {
  auto screen = std::make_shared<Screen>();
  root->addChild(screen);
  MoveEvent undo(MoveEvent::UNDONE);
  context.dispatcher().dispatchEvent(undo);
  root->dispatchEvent(undo);
  // One for the central dispatcher and one for the root, each handled once.
  EXPECT_EQ(screen->undos, 2);

  screen->removeFromParent();
  context.dispatcher().dispatchEvent(undo);
  root->dispatchEvent(undo);
  // Still 2 after two more dispatches: detaching the screen ended its subscriptions although the
  // test keeps the object alive.
  EXPECT_EQ(screen->undos, 2);
  // The count alone would not show a leftover listener that does nothing, so both dispatchers are
  // asked directly.
  EXPECT_FALSE(context.dispatcher().hasEventListener(MoveEvent::UNDONE));
  EXPECT_FALSE(root->hasEventListener(MoveEvent::UNDONE));
}

TEST(TypedCatalog, NamesComeFromTheClassesOwnTables) {
  const EventCatalog c = catalog();
  // The package path in front of the class name is ignored in the lookup.
  EXPECT_EQ(c.resolve("com.maker.events.MoveEvent.UNDONE"), MoveEvent::UNDONE);
  EXPECT_EQ(c.resolve("ChimeEvent.CHIME"), ChimeEvent::CHIME);
  // MOVED exists in MoveEvent's table, but a lookup stays within the class it names.
  EXPECT_THROW(c.resolve("ChimeEvent.MOVED"), ConfigurationError);
}
