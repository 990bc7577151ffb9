#pragma once
// The cross-promotion on a headless stage, against the maker's server serving a copy of its
// content folder (so a test can edit campaign.json between runs), with a manual calendar, a
// recording link opener, a stand-in for the bus and real files for the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mobile/crosspromotion/Crosspromotion.h"
#include "mobile/crosspromotion/CrosspromotionRecords.h"
#include "mobile/crosspromotion/events/CrosspromotionEvent.h"
#include "mobile/sharedObject/SharedObjectStore.h"
#include "platform/core/Clock.h"
#include "platform/io/PrivateStorage.h"
#include "platform/native/headless/RecordingLinkOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Texture.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestHost.h"
#include "support/MakerServerProcess.h"
#include "support/TempFolder.h"

namespace promo_test {

using mobile::crosspromotion::Campain;
using mobile::crosspromotion::Crosspromotion;
using mobile::crosspromotion::events::CrosspromotionEvent;
using test_support::MakerServerProcess;
using test_support::TempFolder;

// 2026-01-01 00:00:00 UTC.
constexpr double kNewYear = 1767225600;
constexpr double kDay = 86400;
constexpr const char* kPicture = "/site/crosspromotion/images/lantern-words.png";
constexpr std::uint32_t kCloseColor = 0x00FF00;

inline std::filesystem::path copiedContent(const TempFolder& folder) {
  std::filesystem::copy(MakerServerProcess::defaultContent(), folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  return folder.path();
}

class CrosspromotionTest : public ::testing::Test {
 protected:
  CrosspromotionTest() {
    calendar.set(kNewYear);
    host.app().addPollable([this] {
      http.poll();
      links.poll();
      return 0.01;
    });
    for (const char* type : {CrosspromotionEvent::SHOWED, CrosspromotionEvent::CLOSED, CrosspromotionEvent::CLICKED}) {
      bus.addEventListener(type, [this](platform::scene::Event& e) { busEvents.push_back(e.type()); });
    }
  }
  ~CrosspromotionTest() override { promo.reset(); }

  // The campaign the server answers from now on: the default one with `changes` over it.
  void serveCampaign(const nlohmann::json& changes) {
    nlohmann::json campaign = nlohmann::json::parse(TempFolder::readFile(content / "campaign.json"));
    campaign.update(changes);
    TempFolder::writeFile(content / "campaign.json", campaign.dump());
  }
  void serveNoCampaign() { TempFolder::writeFile(content / "campaign.json", ""); }

  mobile::crosspromotion::CrosspromotionServices services(std::string address) {
    return {http,
            storage,
            host.app(),
            host.app().juggler(),
            links,
            calendar,
            std::move(address),
            "",
            [this](const std::string& name) { return name == Crosspromotion::CLOSE_BUTTON ? closeTexture : nullptr; },
            nullptr};
  }

  // A new run of the component (the earlier one ends first), waiting until the server's
  // answers (campaign and picture) have arrived.
  Crosspromotion& start(bool testMode = false) {
    promo.reset();
    promo = std::make_unique<Crosspromotion>(services(server.url()), "ZIVODI_DADIZAR_UVODE", "pt", testMode);
    promo->dispatcher = &bus;
    settle();
    return *promo;
  }

  // Turns the loop until no request is running any more (at most about 10 s).
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      host.pump();
      http.waitForActivity(20);
    } while (http.busy() && std::chrono::steady_clock::now() < deadline);
    host.pump();
  }

  // Requests the server received whose target starts with `path` (control requests aside).
  int requestsOf(const std::string& path) const {
    const auto lines = server.requestLines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with("GET " + path); }));
  }

  int count(const char* type) const { return static_cast<int>(std::count(busEvents.begin(), busEvents.end(), type)); }

  // Asks for the popup; true when it came up (SHOWED sent and the popup on the stage).
  bool show() {
    const int before = count(CrosspromotionEvent::SHOWED);
    promo->showPromotion();
    host.advance(0.6);
    const bool shown = count(CrosspromotionEvent::SHOWED) == before + 1;
    EXPECT_EQ(shown, promo->isShowing());
    return shown;
  }

  // Closes the popup with the Back key and waits for it to leave.
  void closeWithBack() {
    const int before = count(CrosspromotionEvent::CLOSED);
    EXPECT_TRUE(host.pressKey(platform::app::Key::Back));
    host.advance(0.6);
    EXPECT_EQ(count(CrosspromotionEvent::CLOSED), before + 1);
    EXPECT_FALSE(promo->isShowing());
  }

  std::optional<Campain> storedCampaign() {
    mobile::sharedObject::SharedObjectStore store(storage, Crosspromotion::STORE_NAME);
    store.registerTypes<Campain, mobile::crosspromotion::ImageCache>();
    return store.readObject<Campain>(Crosspromotion::CAMPAIGN_KEY);
  }

  static std::shared_ptr<platform::scene::Texture> solidTexture(int side, std::uint32_t rgb) {
    platform::Image image(side, side);
    for (int i = 0; i < side * side; ++i) {
      image.pixels[i * 4] = rgb >> 16 & 0xFF;
      image.pixels[i * 4 + 1] = rgb >> 8 & 0xFF;
      image.pixels[i * 4 + 2] = rgb & 0xFF;
      image.pixels[i * 4 + 3] = 0xFF;
    }
    return platform::scene::Texture::fromImage(std::move(image));
  }

  platform::testing::LogCapture log;
  TempFolder folder{"store"};
  TempFolder contentFolder{"content"};
  std::filesystem::path content = copiedContent(contentFolder);
  platform::io::PrivateStorage storage{folder.path()};
  MakerServerProcess server{MakerServerProcess::Options{content, {}}};
  platform::net::HttpClient http;
  platform::ManualClock calendar;
  platform::native::RecordingLinkOpener links;
  platform::scene::EventDispatcher bus;
  std::vector<std::string> busEvents;
  std::shared_ptr<platform::scene::Texture> closeTexture = solidTexture(40, kCloseColor);
  platform::testing::TestHost host;
  std::unique_ptr<Crosspromotion> promo;
};

}  // namespace promo_test
