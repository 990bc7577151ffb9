#pragma once
// The component container and its event bus. Components are registered in order (one per
// class), then wired in that order and post-constructed in that order; from then on every
// screen attached beneath the root is wired too and announced to the components that asked for
// its exact class.

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/context/BusEvent.h"
#include "platform/context/Component.h"
#include "platform/context/EventCatalog.h"
#include "platform/context/EventType.h"
#include "platform/scene/DisplayObjectContainer.h"

namespace platform::context {

class Context;

// What a typed subscription to events of class E accepts: a handler of the event itself, which
// reads its fields, or one that only needs to know that the event happened.
template <class Handler, class E>
concept EventHandler = std::invocable<Handler&, E&> || std::invocable<Handler&>;

class Wiring {
 public:
  // The central dispatcher of the bus.
  scene::EventDispatcher& dispatcher();
  // The registered component of exactly class T; throws ConfigurationError when there is none.
  template <class T>
  std::shared_ptr<T> inject() {
    return std::static_pointer_cast<T>(find(typeid(T), typeid(T).name()));
  }
  // Subscribes to the event type named `eventName` ("Class.CONSTANT" or a type text) on the
  // central dispatcher and on the root, so events dispatched on either, or bubbling up to the
  // root, reach the handler.
  void handle(const std::string& eventName, std::function<void(scene::Event&)> handler);
  // The same, delivering the listed fields ("view, forceRemove, withAnimation") in order.
  void handleFields(const std::string& eventName, const std::string& fields,
                    std::function<void(const std::vector<FieldValue>&)> handler);
  // Subscribes like `handle` to one of E's own type constants, without names to resolve:
  //   wiring.on<GameEvent>(GameEvent::MARK_NUMBER, [this](GameEvent& e) { mark(e.block, e.number); });
  // A type text that E does not declare, or a handler of another event class, does not compile.
  // A handler without a parameter runs for any event of that type text, as a `handle` handler
  // does; one that takes E& is given the event as E, and an event of another class sent with
  // E's type text is a wiring mistake reported at delivery.
  template <TypedEvent E, EventHandler<E> Handler>
  void on(EventType<E> type, Handler handler) {
    if constexpr (std::invocable<Handler&, E&>) {
      subscribe(type.text(), [handler = std::move(handler)](scene::Event& event) mutable { handler(as<E>(event)); });
    } else {
      subscribe(type.text(), [handler = std::move(handler)](scene::Event&) mutable { handler(); });
    }
  }
  // Called with every screen of exactly class View attached beneath the root / detached.
  template <class View>
  void onViewAdded(std::function<void(View&)> hook) {
    addViewHook(typeid(View), true, [hook](scene::DisplayObject& v) { hook(static_cast<View&>(v)); });
  }
  template <class View>
  void onViewRemoved(std::function<void(View&)> hook) {
    addViewHook(typeid(View), false, [hook](scene::DisplayObject& v) { hook(static_cast<View&>(v)); });
  }

 private:
  friend class Context;
  Wiring(Context& context, const void* owner) : _context(context), _owner(owner) {}
  std::shared_ptr<void> find(std::type_index type, const char* name);
  // Adds the listener on the central dispatcher and on the root, owned by this component.
  void subscribe(const std::string& type, scene::Listener listener);
  template <class E>
  static E& as(scene::Event& event) {
    if (auto* typed = dynamic_cast<E*>(&event)) return *typed;
    throw ConfigurationError("event '" + event.type() + "' is not of the class its handler takes");
  }
  void addViewHook(std::type_index type, bool added, std::function<void(scene::DisplayObject&)> hook);
  Context& _context;
  const void* _owner;
};

class Context {
 public:
  // `isScreen` tells which attached objects are screens (only those are wired and announced).
  // `root` must outlive the context. It is not owned: the root usually owns its context, and
  // holding it here too would keep the whole screen tree alive for ever.
  Context(scene::DisplayObjectContainer& root, EventCatalog catalog,
          std::function<bool(const scene::DisplayObject&)> isScreen);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Registers under its own class; a second component of the same class replaces the first.
  template <class T>
  void add(std::shared_ptr<T> component) {
    Component* asComponent = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) asComponent = component.get();
    addEntry(typeid(T), std::static_pointer_cast<void>(component), asComponent);
  }
  // Wires every component, then post-constructs them, then starts watching the root.
  void start();
  bool started() const { return _started; }

  scene::EventDispatcher& dispatcher() { return _dispatcher; }
  scene::DisplayObjectContainer& root() { return _root; }

  // Tells a watcher each step of the start: a component (or screen) wired, post-constructed,
  // or a screen announced to the components that asked for it. For diagnostics and tests.
  enum class Step { Wired, PostConstructed, ViewAnnounced };
  void setObserver(std::function<void(Step, std::type_index)> observer) { _observer = std::move(observer); }
  const EventCatalog& catalog() const { return _catalog; }

 private:
  friend class Wiring;
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> object;
    Component* component;
  };
  struct Subscription {
    const void* owner;
    scene::EventDispatcher* source;
    std::string type;
    scene::ListenerId id;
  };
  struct ViewHook {
    std::type_index type;
    bool added;
    const void* owner;
    std::function<void(scene::DisplayObject&)> hook;
  };
  void addEntry(std::type_index type, std::shared_ptr<void> object, Component* component);
  void onAttached(scene::DisplayObject& object);
  void onDetached(scene::DisplayObject& object);

  scene::DisplayObjectContainer& _root;
  EventCatalog _catalog;
  std::function<bool(const scene::DisplayObject&)> _isScreen;
  scene::EventDispatcher _dispatcher;
  std::vector<Entry> _entries;
  std::vector<Subscription> _subscriptions;
  std::vector<ViewHook> _viewHooks;
  std::vector<scene::ListenerId> _rootWatch;
  std::function<void(Step, std::type_index)> _observer;
  bool _started = false;
};

}  // namespace platform::context
