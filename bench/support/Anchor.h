#pragma once
// The yardstick of the drawing budgets: 2,000 half-transparent sprites of 16 different 32 x 32
// atlas regions over a 640 x 960 stage on the software renderer. Budgets are stated as a share
// of its frame time, measured in the same run, so they hold on a fast and a slow machine alike.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/Image.h"
#include "platform/scene/Image.h"
#include "platform/testing/TestHost.h"

namespace bench {

inline std::shared_ptr<platform::scene::Texture> anchorAtlasPage() {
  platform::Image page(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      auto* p = page.at(x, y);
      p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 128;
      p[3] = static_cast<std::uint8_t>((x / 8 + y / 8) % 2 ? 255 : 160);
    }
  return platform::scene::Texture::fromImage(std::move(page));
}

// The anchor's scene on its own headless host.
class AnchorScene {
 public:
  AnchorScene() : _host(640, 960) {
    auto page = anchorAtlasPage();
    std::vector<std::shared_ptr<platform::scene::Texture>> regions;
    for (int i = 0; i < 16; ++i) {
      regions.push_back(platform::scene::Texture::region(
          page, {static_cast<double>(i % 8) * 32, static_cast<double>(i / 8) * 32, 32, 32}));
    }
    for (int i = 0; i < 2000; ++i) {
      auto sprite = std::make_shared<platform::scene::Image>(regions[static_cast<size_t>(i) % regions.size()]);
      sprite->setPosition((i * 37) % 610, (i * 53) % 930);
      sprite->setAlpha(0.5 + (i % 5) * 0.1);
      _host.stage().addChild(sprite);
    }
  }
  void drawFrame() { _host.app().renderNow(); }

 private:
  platform::testing::TestHost _host;
};

// The median of `frames` anchor frames, in seconds (after one frame that uploads the page).
inline double anchorFrameSeconds(int frames = 31) {
  AnchorScene scene;
  scene.drawFrame();
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    scene.drawFrame();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
  return times[static_cast<size_t>(frames / 2)];
}

}  // namespace bench
