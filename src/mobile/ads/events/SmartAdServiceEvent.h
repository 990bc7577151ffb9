#pragma once
// The advertising configuration of this run, as the service delivers it once: the fresh one,
// else the stored copy of the last good one, else none.

#include <optional>
#include <string>

#include "mobile/ads/service/SmartAdModel.h"
#include "platform/scene/Event.h"

namespace mobile::ads::events {

class SmartAdServiceEvent : public platform::scene::Event {
 public:
  static constexpr const char* TAG_RECEIVED = "tag_recieved_event";

  explicit SmartAdServiceEvent(std::string type, std::optional<service::SmartAdModel> model = std::nullopt)
      : Event(std::move(type), false), smartAdModel(std::move(model)) {}

  // A listener may mark the event as handled; the service itself does nothing more either way.
  bool cancelable() const { return true; }
  void preventDefault() { _defaultPrevented = true; }
  bool isDefaultPrevented() const { return _defaultPrevented; }

  std::optional<service::SmartAdModel> smartAdModel;

 private:
  bool _defaultPrevented = false;
};

}  // namespace mobile::ads::events
