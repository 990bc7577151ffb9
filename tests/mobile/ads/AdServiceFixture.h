#pragma once
// A private storage in a temporary folder, the runtime's HTTP client, and a way to run the ad
// configuration service until its one event arrives.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ads/events/SmartAdServiceEvent.h"
#include "mobile/ads/service/SmartAdModelParser.h"
#include "mobile/ads/service/SmartAdService.h"
#include "platform/io/PrivateStorage.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/LogCapture.h"
#include "support/MakerServerProcess.h"
#include "support/TempFolder.h"

namespace ads_test {

using mobile::ads::service::SmartAdModel;

class AdServiceTest : public ::testing::Test {
 protected:
  // What one run of a service delivered.
  struct Delivery {
    int events = 0;
    std::optional<SmartAdModel> model;
  };

  // Polls the client until `done` holds or about 10 s have passed.
  template <typename Done>
  void pollUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      http.poll();
      http.waitForActivity(20);
    }
  }

  Delivery run(const std::string& address, std::vector<std::string> languages = {"pt-BR"},
               platform::net::RequestOptions options = mobile::ads::service::SmartAdService::defaultRequestOptions(),
               const std::string& appName = "ZIVODI_DADIZAR_UVODE", const std::string& version = "1.0.0") {
    Delivery delivery;
    mobile::ads::service::SmartAdService service(appName, version, http, storage, address, std::move(languages),
                                                 options);
    service.addEventListener(mobile::ads::events::SmartAdServiceEvent::TAG_RECEIVED,
                             [&](platform::scene::Event& event) {
                               ++delivery.events;
                               auto& received = static_cast<mobile::ads::events::SmartAdServiceEvent&>(event);
                               EXPECT_FALSE(received.bubbles());
                               EXPECT_TRUE(received.cancelable());
                               delivery.model = received.smartAdModel;
                             });
    service.initialize();
    pollUntil([&] { return delivery.events > 0; });
    // Nothing more comes after the one event.
    http.poll();
    EXPECT_EQ(delivery.events, 1);
    return delivery;
  }

  std::filesystem::path storeFile() const { return folder / "smartAdSOStore.sol"; }
  std::string storeBytes() const { return test_support::TempFolder::readFile(storeFile()); }

  static std::optional<SmartAdModel> contentModel() {
    const auto text =
        test_support::TempFolder::readFile(test_support::MakerServerProcess::defaultContent() / "configuration.json");
    return mobile::ads::service::SmartAdModelParser::toSmartAdModel(text);
  }

  // Configuration requests among the server's request lines.
  std::vector<std::string> configurationRequests() const {
    std::vector<std::string> found;
    for (const auto& line : server.requestLines()) {
      if (line.find("/site/mobile/configuration/v2") != std::string::npos) found.push_back(line);
    }
    return found;
  }

  platform::testing::LogCapture log;
  test_support::TempFolder folder{"ads"};
  platform::io::PrivateStorage storage{folder.path()};
  // Stopped after the client has closed its connections to it, so it need not wait for them.
  test_support::MakerServerProcess server;
  platform::net::HttpClient http;
};

}  // namespace ads_test
