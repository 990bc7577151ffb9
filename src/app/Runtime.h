#pragma once
// What owns the platform services of one run; Program fills it once and hands the components
// their references through platform::app::Services.

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/io/AppDirectory.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/AlertDialog.h"
#include "platform/native/Clipboard.h"
#include "platform/native/DeviceFacts.h"
#include "platform/native/LinkOpener.h"
#include "platform/native/WebView.h"
#include "platform/net/HttpClient.h"
#include "platform/text/TextRenderer.h"

namespace app {

struct Runtime {
  platform::app::Application* application = nullptr;
  platform::native::DeviceFacts device;
  std::unique_ptr<platform::io::AppDirectory> appDirectory;
  std::unique_ptr<platform::io::PrivateStorage> storage;
  std::unique_ptr<platform::UniformSource> random;
  std::unique_ptr<platform::text::TextRenderer> text;
  std::unique_ptr<platform::audio::AudioDevice> audio;
  std::unique_ptr<platform::net::HttpClient> http;
  platform::native::AlertDialog* alerts = nullptr;
  platform::native::LinkOpener* links = nullptr;
  platform::native::Clipboard* clipboard = nullptr;
  platform::native::WebViews* webViews = nullptr;
  // Seconds since the Unix epoch: the program's own calendar, or the one a test drives.
  const platform::Clock* calendar = nullptr;
  std::string server;  // the maker's web server, empty when none
};

}  // namespace app
