/*
 * Keeps one process-wide flag and a map of listeners keyed by owner, and calls them when the flag
 * changes.
 */
#include "mobile/util/BannerPresence.h"

#include <map>

namespace mobile::util {
namespace {

struct State {
  bool onScreen = false;
  std::map<const void*, BannerPresence::Listener> listeners;
};

State& state() {
  static State current;
  return current;
}

}  // namespace

bool BannerPresence::onScreen() { return state().onScreen; }

void BannerPresence::setOnScreen(bool onScreen) {
  auto& s = state();
  if (s.onScreen == onScreen) return;
  // Stored before the calls, so a listener that asks onScreen() gets the new value.
  s.onScreen = onScreen;
  // A copy: a listener may remove itself or another one.
  const auto listeners = s.listeners;
  for (const auto& [owner, listener] : listeners) {
    // Checked against the live map: an owner removed earlier in this round may already be
    // destroyed.
    if (state().listeners.count(owner)) listener(onScreen);
  }
}

void BannerPresence::listen(const void* owner, Listener listener) {
  if (listener) {
    state().listeners[owner] = std::move(listener);
  } else {
    state().listeners.erase(owner);
  }
}

void BannerPresence::reset() { state() = State{}; }

}  // namespace mobile::util
