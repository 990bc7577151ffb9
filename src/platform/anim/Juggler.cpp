/*
 * Keeps the list of running animations and passes each step of frame time to them in the order
 * they were added. A removal only empties a slot, so callbacks may add and remove objects while
 * advanceTime walks the list; advanceTime closes the gaps at its end. nextTurnSeconds tells the
 * frame loop how long it may sleep before the next step.
 */
#include "platform/anim/Juggler.h"

#include <algorithm>

namespace platform::anim {

void Juggler::add(std::shared_ptr<Animatable> object) {
  // Null and objects already listed are ignored, so nothing is advanced twice in a step.
  if (object && !contains(object.get())) _objects.push_back(std::move(object));
}

void Juggler::remove(const Animatable* object) {
  // Nulled rather than erased: remove may be called from inside advanceTime.
  for (auto& o : _objects) {
    if (o.get() == object) o.reset();
  }
}

bool Juggler::contains(const Animatable* object) const {
  return std::any_of(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
}

void Juggler::removeTweens(const std::shared_ptr<void>& target) {
  for (auto& o : _objects) {
    auto* tween = dynamic_cast<Tween*>(o.get());
    // Neither pointer ordered before the other means both share one owner, tested without locking
    // the tween's weak pointer.
    if (tween && !tween->target().owner_before(target) && !target.owner_before(tween->target())) o.reset();
  }
}

bool Juggler::containsTweens(const std::shared_ptr<void>& target) const {
  return std::any_of(_objects.begin(), _objects.end(), [&](const auto& o) {
    auto* tween = dynamic_cast<Tween*>(o.get());
    return tween && !tween->target().owner_before(target) && !target.owner_before(tween->target());
  });
}

void Juggler::purge() {
  for (auto& o : _objects) o.reset();
}

DelayedCallPtr Juggler::delayCall(double seconds, std::function<void()> call) {
  auto dc = std::make_shared<DelayedCall>(seconds, std::move(call));
  add(dc);
  return dc;
}

DelayedCallPtr Juggler::repeatCall(double interval, std::function<void()> call, int repeatCount) {
  auto dc = std::make_shared<DelayedCall>(interval, std::move(call), repeatCount);
  add(dc);
  return dc;
}

TweenPtr Juggler::tween(const std::shared_ptr<void>& target, double time, const std::string& transition,
                        std::initializer_list<std::pair<std::string, double>> properties) {
  auto t = std::make_shared<Tween>(target, time, transition);
  for (const auto& [name, value] : properties) t->animate(name, value);
  add(t);
  return t;
}

double Juggler::nextTurnSeconds() const {
  double soonest = kNoTurnNeeded;
  for (const auto& o : _objects) {
    if (o) soonest = std::min(soonest, o->nextTurnSeconds());
    if (soonest <= 0) break;
  }
  return soonest;
}

void Juggler::advanceTime(double seconds) {
  if (seconds <= 0) return;
  _elapsed += seconds;
  // Objects added during this step start advancing with the next one.
  const size_t count = _objects.size();
  // By index, as an add from a callback may reallocate the vector and would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    // This copy keeps the object alive when its own callback removes it from the list.
    std::shared_ptr<Animatable> object = _objects[i];
    if (!object) continue;
    object->advanceTime(seconds);
    if (object->isComplete()) {
      for (auto& o : _objects) {
        if (o == object) o.reset();
      }
    }
  }
  _objects.erase(std::remove(_objects.begin(), _objects.end(), nullptr), _objects.end());
}

}  // namespace platform::anim
