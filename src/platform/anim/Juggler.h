#pragma once
// Advances tweens, delayed calls and other animations with the frame clock.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Tween.h"

namespace platform::anim {

class Juggler : public Animatable {
 public:
  void add(std::shared_ptr<Animatable> object);
  void remove(const Animatable* object);
  bool contains(const Animatable* object) const;
  // Removes the tweens of `target` (they do not complete).
  void removeTweens(const std::shared_ptr<void>& target);
  bool containsTweens(const std::shared_ptr<void>& target) const;
  void purge();

  DelayedCallPtr delayCall(double seconds, std::function<void()> call);
  DelayedCallPtr repeatCall(double interval, std::function<void()> call, int repeatCount = 0);
  // A tween of display object properties by name, added at once.
  TweenPtr tween(const std::shared_ptr<void>& target, double time, const std::string& transition,
                 std::initializer_list<std::pair<std::string, double>> properties);

  void advanceTime(double seconds) override;
  bool isComplete() const override { return false; }
  // The soonest of its objects' needs (kNoTurnNeeded when none needs a turn).
  double nextTurnSeconds() const override;
  double elapsedTime() const { return _elapsed; }
  int size() const { return static_cast<int>(_objects.size()); }

 private:
  std::vector<std::shared_ptr<Animatable>> _objects;
  double _elapsed = 0;
};

}  // namespace platform::anim
