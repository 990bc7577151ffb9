#include "platform/scene/EventDispatcher.h"

#include <algorithm>

namespace platform::scene {

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener, int priority) {
  const ListenerId id = _nextId++;
  auto& entries = _listeners[type];
  auto at = std::find_if(entries.begin(), entries.end(), [priority](const Entry& e) { return e.priority < priority; });
  entries.insert(at, {id, std::move(listener), priority});
  return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  auto& entries = it->second;
  entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                entries.end());
  if (entries.empty()) _listeners.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) { _listeners.erase(type); }

void EventDispatcher::removeAllEventListeners() { _listeners.clear(); }

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = _listeners.find(type);
  return it != _listeners.end() && !it->second.empty();
}

void EventDispatcher::invoke(Event& event) {
  auto it = _listeners.find(event.type());
  if (it == _listeners.end()) return;
  // A copy, so listeners may add or remove listeners while the event is delivered; nothing of
  // this object is touched after a listener ran, as the listener may have freed it.
  const std::vector<Entry> entries = it->second;
  event._currentTarget = this;
  for (const auto& entry : entries) {
    entry.listener(event);
    if (event._stopsImmediatePropagation) break;
  }
}

void EventDispatcher::dispatchEvent(Event& event) {
  // Reused events start each delivery afresh; nested dispatches keep their own state.
  EventDispatcher* const previousTarget = event._target;
  EventDispatcher* const previousCurrent = event._currentTarget;
  event._target = this;
  event._stopsPropagation = event._stopsImmediatePropagation = false;

  if (event.bubbles()) {
    // Collected first: a listener may detach, and so free, any object up the tree.
    const std::vector<BubbleStep> chain = bubbleChain();
    for (const auto& step : chain) {
      step.dispatcher->invoke(event);
      if (event._stopsPropagation) break;
    }
  } else {
    invoke(event);
  }
  event._target = previousTarget;
  event._currentTarget = previousCurrent;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
  Event event(type, bubbles);
  dispatchEvent(event);
}

}  // namespace platform::scene
