#pragma once
// The platform services of one run, made once at start-up and handed to every component that
// needs one through its constructor. Everything here outlives the components.

#include <string>

#include "platform/native/DeviceFacts.h"

namespace platform {
class Clock;
class UniformSource;
namespace anim {
class Juggler;
}
namespace audio {
class AudioDevice;
}
namespace io {
class AppDirectory;
class PrivateStorage;
}  // namespace io
namespace native {
class AlertDialog;
class LinkOpener;
class WebViews;
}  // namespace native
namespace net {
class HttpClient;
}
namespace text {
class TextRenderer;
}
}  // namespace platform

namespace platform::app {

class Application;
class LookSetting;

struct Services {
  Application& application;  // life cycle, stage, wall timers, keys
  anim::Juggler& juggler;    // tweens and delayed calls on the frame clock
  audio::AudioDevice& audio;
  io::PrivateStorage& storage;
  const io::AppDirectory& appDirectory;
  net::HttpClient& http;
  native::LinkOpener& links;
  native::AlertDialog& alerts;
  native::WebViews& webViews;  // pages shown over the scene
  text::TextRenderer& text;
  UniformSource& random;  // uniform in [0, 1)
  const Clock& calendar;  // seconds since the Unix epoch, for schedules counted in days
  native::DeviceFacts device;
  std::string server;  // the remote server of the online features; empty when there is none
  LookSetting& look;   // light or dark: the look in force and the player's choice
};

}  // namespace platform::app
