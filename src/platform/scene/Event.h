#pragma once
// Events of the scene and of the game's bus: a type text, a bubbling flag and the sender's fields.
// Senders create an event once and reuse it; listeners must not keep it.

#include <string>

namespace platform::scene {

class EventDispatcher;

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : _type(std::move(type)), _bubbles(bubbles) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return _type; }
  void setType(std::string type) { _type = std::move(type); }
  bool bubbles() const { return _bubbles; }
  void setBubbles(bool bubbles) { _bubbles = bubbles; }

  EventDispatcher* target() const { return _target; }
  EventDispatcher* currentTarget() const { return _currentTarget; }

  // Stops the event after the listeners of the current target.
  void stopPropagation() { _stopsPropagation = true; }
  // Stops the event at once, even for the other listeners of the current target.
  void stopImmediatePropagation() { _stopsPropagation = _stopsImmediatePropagation = true; }
  bool stopsPropagation() const { return _stopsPropagation; }
  bool stopsImmediatePropagation() const { return _stopsImmediatePropagation; }

 private:
  friend class EventDispatcher;
  std::string _type;
  bool _bubbles = false;
  EventDispatcher* _target = nullptr;
  EventDispatcher* _currentTarget = nullptr;
  bool _stopsPropagation = false;
  bool _stopsImmediatePropagation = false;
};

// Type texts the scene itself raises.
namespace events {
inline constexpr const char* ADDED = "added";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED = "removed";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* TRIGGERED = "triggered";
inline constexpr const char* CHANGE = "change";
inline constexpr const char* TOUCH = "touch";
inline constexpr const char* RESIZE = "resize";
inline constexpr const char* COMPLETE = "complete";
}  // namespace events

}  // namespace platform::scene
