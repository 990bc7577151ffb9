#pragma once
// Desktop stand-in for the native side of the ad extension ("com.oakrim.mobile.ane.SmartAds"):
// a test ad network that answers the whole call vocabulary with the maker's house ads. Each ad
// asks the server's creative route for its first ad unit (the next one on no fill), downloads the
// picture and draws it in the application's native layer, labelled "Test ad". It raises the
// notices a real network would: code = origin + "_" + callback, level = id + "_0" [+ "_" + error].
//
// Banners sit at one of nine anchors at their size's pixels (points x DPI / 160) and refresh on
// their interval; medium rectangles show only while enabled. Full-screen ads (interstitials over
// the whole stage, 300 x 250 ads centred or stretched) cover the game with a dark backdrop and a
// close control; the back key closes them too. They show on request, after a count of events or
// by themselves every interval, never while the game's own alert is open. A tap on an ad opens
// its link (http and https only) and reports onLeaveApplication. The refresh and the time
// schedules run only while the application is in the foreground and the ads are not paused.

#include <memory>
#include <string>

#include "platform/native/AlertDialog.h"
#include "platform/native/DeviceFacts.h"
#include "platform/native/LinkOpener.h"
#include "platform/native/NativeExtension.h"

namespace platform::app {
class Application;
}
namespace platform::net {
class HttpClient;
}
namespace platform::text {
class TextRenderer;
}

namespace extensions {

struct TestAdNetworkDependencies {
  // Its native layer and stage, wall-clock timers, activate and deactivate, keys.
  platform::app::Application& application;
  platform::net::HttpClient& http;
  platform::native::LinkOpener& links;
  // The game's own alert: while it shows, banners hide and no full-screen ad appears.
  platform::native::AlertDialog& alerts;
  platform::native::DeviceFacts device;  // the DPI
  std::string server;                    // the maker's server; empty: none (every ad has no fill)
  std::string applicationName;           // sent with every creative request
  // Draws the "Test ad" label; null: a drawn badge without text.
  platform::text::TextRenderer* text = nullptr;
};

class TestAdNetwork final : public platform::native::NativeExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.oakrim.mobile.ane.SmartAds";
  // What the script side logs as the extension's version.
  static constexpr const char* VERSION = "desktop test network 1.0";

  explicit TestAdNetwork(TestAdNetworkDependencies dependencies);
  ~TestAdNetwork() override;
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  std::optional<nlohmann::json> handle(const std::string& function, const std::vector<nlohmann::json>& args,
                                       platform::native::ExtensionContext& context) override;
  void poll(platform::native::ExtensionContext& context) override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

// Makes the network available to the ad facade. Every dependency must outlive the contexts made
// from it (the facade's instance is released before the application goes).
void registerTestAdNetwork(TestAdNetworkDependencies dependencies);

}  // namespace extensions
