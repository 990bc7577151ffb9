#pragma once
// The native ad side's status notices, read: code = origin + "_" + callback name, level = id +
// "_" + view index, and for a failure + "_" + error code. They are outside input, so a notice
// that does not have this shape is refused rather than guessed at.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mobile::ads::ane {

// Which list of the facade a notice is for.
enum class AdKind { Banner, Interstitial, MediumRect, Fullscreen };

struct StatusNotice {
  AdKind kind = AdKind::Fullscreen;
  std::string origin;     // "banner", "interstitial", "mediumRectAd"; anything else is a full-screen ad
  std::string callback;   // "onReceivedAd", …
  std::string eventType;  // the SmartAdEvent type, or the callback name itself when unknown
  std::int32_t id = 0;    // may be negative: such notices are dropped by the facade
  std::int32_t viewIndex = 0;
  std::optional<std::string> errorCode;  // only for "onFailedToReceiveAd": the level's third piece
};

// The notice, or none with `error` saying why (for a log line): no "_" in the code, an id or
// view index that is not an integer of 32 bits.
std::optional<StatusNotice> parseStatusNotice(std::string_view code, std::string_view level, std::string& error);

// "receivedAd" for "onReceivedAd" and so on; an unknown callback name stands for itself.
std::string eventTypeForCallback(std::string_view callback);

}  // namespace mobile::ads::ane
