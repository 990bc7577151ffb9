#pragma once
// A mediator's own registry of listeners on its screen's controls: adding the same target, type
// and handler twice subscribes once; removeAll undoes everything, most recent first.

#include <string>
#include <vector>

#include "platform/scene/EventDispatcher.h"

namespace platform::context {

class EventMap {
 public:
  EventMap() = default;
  EventMap(const EventMap&) = delete;
  EventMap& operator=(const EventMap&) = delete;
  ~EventMap() { removeAll(); }

  // `handler` names the handler (C++ functions have no identity to compare).
  void add(scene::EventDispatcher& target, const std::string& type, const std::string& handler,
           scene::Listener listener);
  void remove(scene::EventDispatcher& target, const std::string& type, const std::string& handler);
  void removeAll();
  int size() const { return static_cast<int>(_entries.size()); }

 private:
  struct Entry {
    scene::EventDispatcher* target;
    std::string type;
    std::string handler;
    scene::ListenerId id;
  };
  std::vector<Entry> _entries;
};

}  // namespace platform::context
