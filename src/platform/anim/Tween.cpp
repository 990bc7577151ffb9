/*
 * Moves properties from start to end values by the eased share of the time passed. The chained
 * setters come first; the first advance past the delay reads the start values and calls onStart,
 * and each advance from then on sets the properties, calls onUpdate, and begins a repeat or calls
 * onComplete when a run ends. The target is held weakly, and a tween whose target has gone cancels
 * itself without calling onComplete. nextTurnSeconds lets the loop sleep while nothing the tween
 * does would be seen.
 */
#include "platform/anim/Tween.h"

#include <algorithm>

#include "platform/anim/Visibility.h"
#include "platform/core/Log.h"
#include "platform/scene/DisplayObject.h"

namespace platform::anim {

// The floor keeps progress() from dividing by zero; a tween of 0 seconds ends in its first advance
// of at least 0.0001 seconds.
Tween::Tween(std::weak_ptr<void> target, double totalTime, const std::string& transition)
    : _target(std::move(target)), _totalTime(std::max(0.0001, totalTime)), _easing(easing(transition)) {}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double endValue) {
  // Whatever these accessors change may be seen anywhere.
  _onlyDisplayProperties = false;
  return addProperty(std::move(get), std::move(set), endValue);
}

Tween& Tween::addProperty(std::function<double()> get, std::function<void(double)> set, double endValue) {
  _properties.push_back({std::move(get), std::move(set), 0, endValue});
  return *this;
}

Tween& Tween::animate(const std::string& property, double endValue) {
  if (_target.expired()) return *this;
  using D = scene::DisplayObject;
  struct Accessor {
    const char* name;
    double (*get)(D*);
    void (*set)(D*, double);
  };
  // The target is cast from void without a check, so for named properties it must point to a
  // DisplayObject.
  static const Accessor accessors[] = {
      {"x", [](D* d) { return d->x(); }, [](D* d, double v) { d->setX(v); }},
      {"y", [](D* d) { return d->y(); }, [](D* d, double v) { d->setY(v); }},
      {"scaleX", [](D* d) { return d->scaleX(); }, [](D* d, double v) { d->setScaleX(v); }},
      {"scaleY", [](D* d) { return d->scaleY(); }, [](D* d, double v) { d->setScaleY(v); }},
      {"scale", [](D* d) { return d->scaleX(); }, [](D* d, double v) { d->setScale(v); }},
      {"alpha", [](D* d) { return d->alpha(); }, [](D* d, double v) { d->setAlpha(v); }},
      {"rotation", [](D* d) { return d->rotation(); }, [](D* d, double v) { d->setRotation(v); }},
      {"pivotX", [](D* d) { return d->pivotX(); }, [](D* d, double v) { d->setPivotX(v); }},
      {"pivotY", [](D* d) { return d->pivotY(); }, [](D* d, double v) { d->setPivotY(v); }},
      {"width", [](D* d) { return d->width(); }, [](D* d, double v) { d->setWidth(v); }},
      {"height", [](D* d) { return d->height(); }, [](D* d, double v) { d->setHeight(v); }},
  };
  for (const auto& a : accessors) {
    if (property == a.name) {
      // The accessors hold a weak reference, so a tween never keeps a removed object alive.
      std::weak_ptr<void> weak = _target;
      auto get = a.get;
      auto set = a.set;
      if (property == "alpha") _animatesAlpha = true;
      return addProperty(
          [weak, get] {
            auto p = weak.lock();
            return p ? get(static_cast<D*>(p.get())) : 0.0;
          },
          [weak, set](double v) {
            if (auto p = weak.lock()) set(static_cast<D*>(p.get()), v);
          },
          endValue);
    }
  }
  log::warn("Tween", "unknown property '" + property + "'");
  return *this;
}

Tween& Tween::delay(double seconds) {
  _delay = std::max(0.0, seconds);
  return *this;
}
// Counts runs, so 2 with reverse goes there and back. A negative count repeats forever, like 0.
Tween& Tween::repeatCount(int count) {
  _repeatCount = count;
  return *this;
}
Tween& Tween::reverse(bool on) {
  _reverse = on;
  return *this;
}
Tween& Tween::onStart(std::function<void()> f) {
  _onStart = std::move(f);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> f) {
  _onUpdate = std::move(f);
  return *this;
}
Tween& Tween::onComplete(std::function<void()> f) {
  _onComplete = std::move(f);
  return *this;
}

double Tween::progress() const { return _easing(std::clamp(_currentTime / _totalTime, 0.0, 1.0)); }

double Tween::nextTurnSeconds() const {
  if (isComplete()) return kNoTurnNeeded;
  // Before it starts it changes nothing and calls nothing.
  if (_delay > 0) return _delay;
  if (!_onlyDisplayProperties || _onUpdate || (_onStart && !_started)) return 0;
  if (!_properties.empty()) {
    // Properties by name: the target is a display object.
    const auto target = _target.lock();
    // A tween whose object has gone is dropped at its next turn.
    if (!target) return 0;
    // A fade from alpha 0 must count as seen, or it would sleep until its end.
    if (drawnOnScreen(*static_cast<const scene::DisplayObject*>(target.get()), !_animatesAlpha)) return 0;
  }
  if (_repeatCount <= 0) return kNoTurnNeeded;
  const double rest = std::max(0.0, _totalTime - _currentTime);
  // At 0.5 into a run of 2 seconds with 3 runs left: 1.5 + 2 * 2 = 5.5 seconds.
  return rest + _totalTime * static_cast<double>(_repeatCount - 1);
}

// The count is down to 1 in the last run, so an endless tween finishes only by being cancelled.
bool Tween::isComplete() const { return _cancelled || (_repeatCount == 1 && _currentTime >= _totalTime && _started); }

void Tween::advanceTime(double seconds) {
  if (seconds <= 0 || isComplete()) return;
  if (_target.expired()) {
    _cancelled = true;
    return;
  }
  double remaining = seconds;
  // Time left over from the delay runs the tween in the same step: a delay of 0.3 and a step of
  // 0.5 leave 0.2.
  if (_delay > 0) {
    const double used = std::min(_delay, remaining);
    _delay -= used;
    remaining -= used;
    if (_delay > 0) return;
  }
  if (!_started) {
    _started = true;
    // Read before onStart, so what that callback changes does not move the start.
    for (auto& p : _properties) p.start = p.get();
    if (_onStart) _onStart();
  }
  // One pass for each run the step reaches: at 0.8 of 1 second, a step of 0.5 ends this run and
  // puts 0.3 into the next.
  while (true) {
    const double before = _currentTime;
    _currentTime = std::min(_totalTime, _currentTime + remaining);
    remaining -= _currentTime - before;
    const double ratio = progress();
    for (auto& p : _properties) p.set(p.start + (p.end - p.start) * ratio);
    if (_onUpdate) _onUpdate();
    if (_currentTime < _totalTime) return;
    if (_repeatCount == 1) {
      // Copied first: the callback may start new tweens that replace this one.
      auto done = _onComplete;
      if (done) done();
      return;
    }
    if (_repeatCount > 1) --_repeatCount;
    if (_reverse) {
      for (auto& p : _properties) std::swap(p.start, p.end);
    }
    _currentTime = 0;
    // Stopping here leaves the end values in place until the next advance; without reverse,
    // another pass would put the start values back at once.
    if (remaining <= 0) return;
  }
}

}  // namespace platform::anim
