#pragma once
// What the native ad side reports about one ad: received, no fill, failed, the player left the
// application through it, a full-screen presentation began or ended.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/Event.h"

namespace mobile::ads::ane {

class SmartAdEvent : public platform::scene::Event {
 public:
  static constexpr const char* RECEIVED_AD = "receivedAd";
  static constexpr const char* NO_FILL = "noFill";
  static constexpr const char* FAILED_TO_RECEIVE_AD = "failedToReceiveAd";
  static constexpr const char* LEAVE_APPLICATION = "leaveApplication";
  static constexpr const char* PRESENT_SCREEN = "presentScreen";
  static constexpr const char* DISMISS_SCREEN = "dismissScreen";

  SmartAdEvent(std::string type, std::int32_t identifier, std::int32_t viewIndex,
               std::optional<std::string> code = std::nullopt)
      : Event(std::move(type), false), errorCode(std::move(code)), adIdentifier(identifier), adViewIndex(viewIndex) {}

  // "[SmartAdEvent type=…, adIdentifier=…, adViewIndex: …, errorCode: …]"; a missing code is "null".
  std::string toString() const;

  // A text piece of the native notice for failedToReceiveAd, none otherwise.
  std::optional<std::string> errorCode;
  std::int32_t adIdentifier = 0;
  std::int32_t adViewIndex = 0;
};

}  // namespace mobile::ads::ane
