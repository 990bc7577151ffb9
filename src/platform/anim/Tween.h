#pragma once
// Moves numeric properties of an object from their current values to targets over a time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/anim/Transitions.h"

namespace platform::scene {
class DisplayObject;
}

namespace platform::anim {

class Tween : public Animatable {
 public:
  // `target` identifies the tween for Juggler::removeTweens; it is not kept alive by the tween.
  Tween(std::weak_ptr<void> target, double totalTime, const std::string& transition = "linear");

  // A property given by accessors. The start value is read when the tween first advances.
  Tween& animate(std::function<double()> get, std::function<void(double)> set, double endValue);
  // Display object properties by name: x, y, scaleX, scaleY, scale, alpha, rotation, pivotX,
  // pivotY, width, height. An unknown name logs and is ignored.
  Tween& animate(const std::string& property, double endValue);

  Tween& delay(double seconds);
  Tween& repeatCount(int count);  // 0 repeats forever
  Tween& reverse(bool on);
  Tween& onStart(std::function<void()> f);
  Tween& onUpdate(std::function<void()> f);
  Tween& onComplete(std::function<void()> f);

  const std::weak_ptr<void>& target() const { return _target; }
  double totalTime() const { return _totalTime; }
  double currentTime() const { return _currentTime; }
  double progress() const;

  void advanceTime(double seconds) override;
  bool isComplete() const override;
  // Waiting out its delay, the rest of the delay. Running, every frame, unless it only moves
  // properties of its display object by name (no update callback) and that object is not drawn:
  // then the time until it completes, or no turn at all when it repeats forever.
  double nextTurnSeconds() const override;

 private:
  struct Property {
    std::function<double()> get;
    std::function<void(double)> set;
    double start = 0, end = 0;
  };
  Tween& addProperty(std::function<double()> get, std::function<void(double)> set, double endValue);

  std::weak_ptr<void> _target;
  double _totalTime;
  double _currentTime = 0;
  double _delay = 0;
  int _repeatCount = 1;
  bool _reverse = false;
  bool _started = false;
  bool _cancelled = false;
  // What it changes is known: its target's display properties only, alpha among them or not.
  bool _onlyDisplayProperties = true;
  bool _animatesAlpha = false;
  Easing _easing;
  std::vector<Property> _properties;
  std::function<void()> _onStart, _onUpdate, _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace platform::anim
