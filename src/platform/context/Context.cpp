/*
 * Runs the container: start wires and then post-constructs the registered components, while the
 * root's ADDED and REMOVED events lead to onAttached and onDetached, which serve screens. Wiring
 * is a short-lived handle that writes subscriptions and view hooks into the Context's lists,
 * tagged with an owner pointer. By that tag onDetached drops what a screen had added; the
 * remaining subscriptions stay until the destructor.
 */
#include "platform/context/Context.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace platform::context {
namespace {

// Whitespace is dropped wherever it stands, so "view, forceRemove" gives "view" and "forceRemove".
// The last piece is pushed even when empty, so an empty text gives one empty name, not an empty
// list.
std::vector<std::string> splitFields(const std::string& fields) {
  std::vector<std::string> names;
  std::string current;
  for (char c : fields) {
    if (c == ',') {
      names.push_back(current);
      current.clear();
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      current += c;
    }
  }
  names.push_back(current);
  return names;
}

}  // namespace

scene::EventDispatcher& Wiring::dispatcher() { return _context._dispatcher; }

std::shared_ptr<void> Wiring::find(std::type_index type, const char* name) {
  for (auto& e : _context._entries) {
    // Only an exact type match counts: inject casts the void pointer straight back to T, which is
    // valid only for the class it was registered under.
    if (e.type == type) return e.object;
  }
  throw ConfigurationError(std::string("no component registered of class ") + name);
}

void Wiring::handle(const std::string& eventName, std::function<void(scene::Event&)> handler) {
  subscribe(_context._catalog.resolve(eventName), std::move(handler));
}

void Wiring::subscribe(const std::string& type, scene::Listener listener) {
  for (scene::EventDispatcher* source :
       {&_context._dispatcher, static_cast<scene::EventDispatcher*>(&_context._root)}) {
    // Each source hands out its own id, so one subscription leaves two records, and both must be
    // removed to silence the handler.
    const auto id = source->addEventListener(type, listener);
    _context._subscriptions.push_back({_owner, source, type, id});
  }
}

void Wiring::handleFields(const std::string& eventName, const std::string& fields,
                          std::function<void(const std::vector<FieldValue>&)> handler) {
  const std::vector<std::string> names = splitFields(fields);
  handle(eventName, [names, handler](scene::Event& event) {
    auto* busEvent = dynamic_cast<BusEvent*>(&event);
    std::vector<FieldValue> values;
    for (const auto& name : names) {
      // An event that is no BusEvent counts as having no fields. The throw comes before the
      // handler is called, so it never runs with a partial list.
      std::optional<FieldValue> value = busEvent ? busEvent->field(name) : std::nullopt;
      if (!value) throw ConfigurationError("event '" + event.type() + "' has no field " + name);
      values.push_back(*value);
    }
    handler(values);
  });
}

void Wiring::addViewHook(std::type_index type, bool added, std::function<void(scene::DisplayObject&)> hook) {
  _context._viewHooks.push_back({type, added, _owner, std::move(hook)});
}

Context::Context(scene::DisplayObjectContainer& root, EventCatalog catalog,
                 std::function<bool(const scene::DisplayObject&)> isScreen)
    : _root(root), _catalog(std::move(catalog)), _isScreen(std::move(isScreen)) {}

Context::~Context() {
  // The root outlives the context, and its listeners may hold pointers to this context or its
  // components, so they have to be taken off here.
  for (auto& s : _subscriptions) s.source->removeEventListener(s.type, s.id);
  for (auto id : _rootWatch) {
    _root.removeEventListener(scene::events::ADDED, id);
    _root.removeEventListener(scene::events::REMOVED, id);
  }
}

void Context::addEntry(std::type_index type, std::shared_ptr<void> object, Component* component) {
  for (auto& e : _entries) {
    if (e.type == type) {
      // A replacement keeps the slot of the one it replaces: adding A, B and a second A wires the
      // new A first, then B.
      e.object = std::move(object);
      e.component = component;
      return;
    }
  }
  _entries.push_back({type, std::move(object), component});
}

void Context::start() {
  if (_started) return;
  // Set before the wiring, so a call to start from within a component's wire does nothing.
  _started = true;
  // The root is watched before the first component is wired, so a screen that a component attaches
  // from wire or postConstruct already reaches onAttached.
  _rootWatch.push_back(_root.addEventListener(scene::events::ADDED, [this](scene::Event& e) {
    if (auto* object = dynamic_cast<scene::DisplayObject*>(e.target())) onAttached(*object);
  }));
  _rootWatch.push_back(_root.addEventListener(scene::events::REMOVED, [this](scene::Event& e) {
    if (auto* object = dynamic_cast<scene::DisplayObject*>(e.target())) onDetached(*object);
  }));
  // A copy: wiring never registers components, but keep the order fixed whatever happens.
  const std::vector<Entry> entries = _entries;
  for (const auto& e : entries) {
    // Objects that don't derive from Component are registered only to be found by inject.
    if (!e.component) continue;
    Wiring wiring(*this, e.object.get());
    e.component->wire(wiring);
    if (_observer) _observer(Step::Wired, e.type);
  }
  // A second pass, so that an event sent from one postConstruct finds the handlers that all
  // components subscribed in wire.
  for (const auto& e : entries) {
    if (!e.component) continue;
    e.component->postConstruct();
    if (_observer) _observer(Step::PostConstructed, e.type);
  }
}

void Context::onAttached(scene::DisplayObject& object) {
  if (!_isScreen || !_isScreen(object)) return;
  // The run-time class, not DisplayObject. Hooks compare it for equality, which is what makes the
  // static_cast to View in their wrappers valid; a subclass of View doesn't match.
  const std::type_index type = typeid(object);
  // This runs at each attachment. Because onDetached drops the screen's subscriptions, one that is
  // taken off and put back doesn't answer twice.
  if (auto* component = dynamic_cast<Component*>(&object)) {
    Wiring wiring(*this, &object);
    component->wire(wiring);
    if (_observer) _observer(Step::Wired, type);
    component->postConstruct();
    if (_observer) _observer(Step::PostConstructed, type);
  }
  if (_observer) _observer(Step::ViewAnnounced, type);
  // A copy, because a hook may attach another screen whose wiring adds hooks, and that would
  // invalidate the iteration.
  const auto hooks = _viewHooks;
  for (const auto& h : hooks) {
    if (h.added && h.type == type) h.hook(object);
  }
}

void Context::onDetached(scene::DisplayObject& object) {
  if (!_isScreen || !_isScreen(object)) return;
  const std::type_index type = typeid(object);
  // The removal hooks run before the cleanup below, so the screen's own handlers still hear what a
  // hook dispatches.
  const auto hooks = _viewHooks;
  for (const auto& h : hooks) {
    if (!h.added && h.type == type) h.hook(object);
  }
  // The screen's own handlers go with it.
  const void* owner = &object;
  for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
    if (it->owner == owner) {
      it->source->removeEventListener(it->type, it->id);
      it = _subscriptions.erase(it);
    } else {
      ++it;
    }
  }
  // Hooks the screen registered go too; otherwise a later attachment could call into a screen that
  // no longer exists.
  _viewHooks.erase(
      std::remove_if(_viewHooks.begin(), _viewHooks.end(), [owner](const ViewHook& h) { return h.owner == owner; }),
      _viewHooks.end());
}

}  // namespace platform::context
