/*
 * Records each listener it adds together with the id the dispatcher returned, so that it can be
 * removed singly or with all others. Targets are held by plain pointer and must outlive their
 * entries, because removal calls into them.
 */
#include "platform/context/EventMap.h"

#include <algorithm>

namespace platform::context {

void EventMap::add(scene::EventDispatcher& target, const std::string& type, const std::string& handler,
                   scene::Listener listener) {
  const bool known = std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
    return e.target == &target && e.type == type && e.handler == handler;
  });
  // The first listener stays; a new one under the same handler name is dropped, even if it does
  // something else.
  if (known) return;
  const auto id = target.addEventListener(type, std::move(listener));
  _entries.push_back({&target, type, handler, id});
}

void EventMap::remove(scene::EventDispatcher& target, const std::string& type, const std::string& handler) {
  for (auto it = _entries.begin(); it != _entries.end(); ++it) {
    if (it->target == &target && it->type == type && it->handler == handler) {
      target.removeEventListener(type, it->id);
      _entries.erase(it);
      return;
    }
  }
}

void EventMap::removeAll() {
  while (!_entries.empty()) {
    // Copied and popped before the call, so the list is already consistent if the removal leads
    // back into this map.
    const Entry e = _entries.back();
    _entries.pop_back();
    e.target->removeEventListener(e.type, e.id);
  }
}

}  // namespace platform::context
