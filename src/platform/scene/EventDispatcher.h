#pragma once
// Synchronous event delivery with bubbling up the display tree.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Event.h"

namespace platform::scene {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Listeners of higher priority run first; equal priorities run in the order they were added.
  // The id removes the listener again.
  ListenerId addEventListener(const std::string& type, Listener listener, int priority = 0);
  void removeEventListener(const std::string& type, ListenerId id);
  void removeEventListeners(const std::string& type);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;

  // Delivers to this object's listeners, then (for a bubbling event) to each ancestor's.
  // A listener added or removed during delivery takes effect from the next dispatch; so does
  // a change of the tree: a bubbling event visits the ancestors the target had when it was
  // dispatched, and each of them stays alive until the delivery is over.
  void dispatchEvent(Event& event);
  // Convenience for plain events: a fresh Event of that type.
  void dispatchEventWith(const std::string& type, bool bubbles = false);

 protected:
  // One stop of a bubbling event, with the owner that keeps it alive for the delivery (empty
  // when nobody shares the object; then its owner outlives the delivery anyway).
  struct BubbleStep {
    EventDispatcher* dispatcher;
    std::shared_ptr<const void> keepAlive;
  };
  // The stops of a bubbling event, this object first, then up the tree; a plain dispatcher
  // answers only itself, display objects add their ancestors.
  virtual std::vector<BubbleStep> bubbleChain() { return {{this, nullptr}}; }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    int priority;
  };
  void invoke(Event& event);

  std::unordered_map<std::string, std::vector<Entry>> _listeners;
  ListenerId _nextId = 1;
};

}  // namespace platform::scene
