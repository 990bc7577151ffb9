/*
 * Follows a picture's pixels from the file through decoding and upload to the loss of the graphics
 * device. A texture loaded by the asset manager drops its pixels once a frame has uploaded them
 * and reads the file again when they are needed, while a texture made in memory keeps its own. The
 * tests put an Image on the host's stage, draw frames, send SDL reset events to the app and
 * compare frames and the upload and read counters. The decoding tests check callback order and
 * thread, and a manager destroyed in the middle of a load.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "platform/scene/Image.h"
#include "platform/scene/Texture.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestHost.h"
#include "support/PictureBytes.h"
#include "support/TempFolder.h"

using namespace platform;
using namespace platform::assets;
using platform::testing::LogCapture;
using platform::testing::TestHost;
using Reset = platform::scene::Texture::Reset;

namespace {

// Every pixel different, half of them half transparent, so a wrong or shifted read shows.
Image patterned(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* px = image.at(x, y);
      // The cast keeps the low eight bits. On the 32 by 32 picture red peaks at 31 * 7 + 31 = 248,
      // so nothing wraps there.
      px[0] = static_cast<std::uint8_t>(x * 7 + y);
      px[1] = static_cast<std::uint8_t>(y * 5 + 3);
      px[2] = static_cast<std::uint8_t>(x ^ y);
      px[3] = (x + y) % 2 ? 255 : 128;
    }
  }
  return image;
}

std::vector<std::uint8_t> alphasOf(const Image& image, int x0, int y0, int w, int h) {
  std::vector<std::uint8_t> out;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) out.push_back(image.at(x, y)[3]);
  return out;
}

// Loads the queue on the host's turns; the thread each callback ran on is kept.
struct Load {
  std::vector<double> ratios;
  std::vector<std::thread::id> threads;
};

// The callback writes through a reference, so load must stay alive until loading has ended. The
// loop gives up after 20 turns without reporting it, so callers check isLoading or the texture
// they wanted.
void loadAll(TestHost& host, AssetManager& manager, Load& load) {
  manager.loadQueue([&load](double r) {
    load.ratios.push_back(r);
    load.threads.push_back(std::this_thread::get_id());
  });
  for (int i = 0; i < 20 && manager.isLoading(); ++i) host.pump();
}

SDL_Event renderEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Records the resets heard while it is alive. The registered callback holds this, so the object
// must not be copied or moved: a copy would also remove the same id a second time.
class ResetListener {
 public:
  ResetListener() {
    _id = scene::Texture::addResetListener([this](SDL_Renderer*, Reset what) { heard.push_back(what); });
  }
  ~ResetListener() { scene::Texture::removeResetListener(_id); }
  std::vector<Reset> heard;

 private:
  int _id;
};

}  // namespace

TEST(PictureLifetime, AnAtlasLetsItsPixelsGoAfterUploadAndALostDeviceReadsThemAgainFromTheFile) {
  TestHost host(64, 64);
  const test_support::TempFolder temp("picture-lifetime");
  const Image original = patterned(32, 32);
  std::string error;
  ASSERT_TRUE(savePng(original, (temp / "Page.png").string(), error)) << error;

  AssetManager manager;
  manager.enqueue((temp / "Page.png").string());
  Load load;
  loadAll(host, manager, load);
  ASSERT_FALSE(manager.isLoading());
  auto page = manager.getTexture("Page");
  ASSERT_TRUE(page);
  auto region = scene::Texture::region(page, {4, 6, 10, 8});
  EXPECT_TRUE(page->holdsPixels());  // nothing uploaded yet

  // The upload is made when a frame draws the picture, so it has to be on the stage. Loading alone
  // leaves the pixels in memory.
  host.stage().addChild(std::make_shared<scene::Image>(page));
  const Image before = host.frame();
  EXPECT_FALSE(page->holdsPixels());
  // The size and the alpha values stay for whoever measures the picture.
  EXPECT_EQ(page->sourceWidth(), 32);
  EXPECT_EQ(page->sourceHeight(), 32);
  EXPECT_EQ(region->alphas(), alphasOf(original, 4, 6, 10, 8));

  ResetListener listener;
  // Both counters are totals over all textures, so the checks below compare against these starting
  // values. The device reset must add exactly one upload and one read.
  const auto uploads = scene::Texture::uploadsMade(), reads = scene::Texture::pixelReads();
  // A frame with nothing changed uses the same upload.
  scene::markDirty();
  EXPECT_EQ(host.frame().pixels, before.pixels);
  EXPECT_EQ(scene::Texture::uploadsMade(), uploads);
  host.app().handleEvent(renderEvent(SDL_RENDER_DEVICE_RESET));
  EXPECT_EQ(listener.heard, (std::vector<Reset>{Reset::DeviceLost}));
  const Image after = host.frame();
  EXPECT_EQ(scene::Texture::uploadsMade(), uploads + 1);
  EXPECT_EQ(scene::Texture::pixelReads(), reads + 1);
  ASSERT_EQ(after.width, before.width);
  EXPECT_EQ(after.pixels, before.pixels);
  EXPECT_FALSE(page->holdsPixels());  // let go again after the new upload

  // Pixels asked for are read from the file, and are the file's.
  const Image copy = region->pixels();
  // The page let its pixels go after the new upload, so asking for the region's pixels costs a
  // second read. Position (0, 0) of the copy is (4, 6) of the original.
  EXPECT_EQ(scene::Texture::pixelReads(), reads + 2);
  ASSERT_EQ(copy.width, 10);
  ASSERT_EQ(copy.height, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(0, std::memcmp(copy.at(x, y), original.at(4 + x, 6 + y), 4)) << x << "," << y;
}

TEST(PictureLifetime, LostRenderTargetsKeepTheUploadsAndATextKeepsItsPixels) {
  TestHost host(32, 32);
  const Image picture = patterned(8, 8);
  auto text = scene::Texture::fromImage(picture);  // made in memory, nothing to read it from
  host.stage().addChild(std::make_shared<scene::Image>(text));
  const Image before = host.frame();
  EXPECT_TRUE(text->holdsPixels());

  ResetListener listener;
  const auto uploads = scene::Texture::uploadsMade(), reads = scene::Texture::pixelReads();
  // SDL sends this event when only render target contents are lost. Ordinary textures survive it,
  // so the next frame must look the same without a new upload; the device reset further down does
  // force one.
  host.app().handleEvent(renderEvent(SDL_RENDER_TARGETS_RESET));
  EXPECT_EQ(listener.heard, (std::vector<Reset>{Reset::TargetsLost}));
  EXPECT_EQ(host.frame().pixels, before.pixels);
  EXPECT_EQ(scene::Texture::uploadsMade(), uploads);

  host.app().handleEvent(renderEvent(SDL_RENDER_DEVICE_RESET));
  EXPECT_EQ(host.frame().pixels, before.pixels);
  EXPECT_EQ(scene::Texture::uploadsMade(), uploads + 1);
  EXPECT_EQ(scene::Texture::pixelReads(), reads);  // from its own pixels
  EXPECT_EQ(text->pixels().pixels, picture.pixels);
}

TEST(PictureLifetime, AFileGoneBeforeTheDeviceIsLostLeavesThePictureUndrawnWithALogLine) {
  TestHost host(32, 32);
  const test_support::TempFolder temp("picture-gone");
  std::string error;
  ASSERT_TRUE(savePng(patterned(8, 8), (temp / "Gone.png").string(), error)) << error;
  AssetManager manager;
  manager.enqueue((temp / "Gone.png").string());
  Load load;
  loadAll(host, manager, load);
  auto gone = manager.getTexture("Gone");
  ASSERT_TRUE(gone);
  // The frame without the picture is the reference for the end of the test. That the drawn frame
  // differs from it matters too: otherwise the later match would prove nothing.
  const Image empty = host.frame();
  host.stage().addChild(std::make_shared<scene::Image>(gone));
  const Image drawn = host.frame();
  EXPECT_NE(drawn.pixels, empty.pixels);

  // The pixels have already been dropped after the upload, so once the file is gone too there is
  // nothing left to restore the picture from.
  std::filesystem::remove(temp / "Gone.png");
  LogCapture logs;
  host.app().handleEvent(renderEvent(SDL_RENDER_DEVICE_RESET));
  EXPECT_EQ(host.frame().pixels, empty.pixels);
  EXPECT_TRUE(logs.contains("[Texture] cannot read a picture's pixels again"));
  EXPECT_TRUE(gone->pixels().empty());
}

TEST(PictureDecoding, CallbacksRunOnTheEventThreadInTheOrderOfTheFilesAndABrokenPictureIsSkipped) {
  TestHost host(32, 32);
  const test_support::TempFolder temp("decode-order");
  std::string error;
  ASSERT_TRUE(savePng(patterned(16, 16), (temp / "First.png").string(), error)) << error;
  ASSERT_TRUE(savePng(patterned(4, 4), (temp / "Last.png").string(), error)) << error;
  // A sound header and checksums over image data that is no zlib stream.
  test_support::TempFolder::writeFile(temp / "Broken.png", test_support::pngStart(8, 8) +
                                                               test_support::pngChunk("IDAT", "not deflate at all") +
                                                               test_support::pngChunk("IEND", ""));
  test_support::TempFolder::writeFile(temp / "Notes.xml", "<notes/>");

  LogCapture logs;
  AssetManager manager;
  for (const char* name : {"First.png", "Broken.png", "Notes.xml", "Last.png"}) manager.enqueue((temp / name).string());
  Load load;
  loadAll(host, manager, load);
  ASSERT_FALSE(manager.isLoading());
  // The broken picture counts as a finished step like the others, so four files still give steps
  // of 1 / 4.
  EXPECT_EQ(load.ratios, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
  for (const auto& id : load.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_TRUE(manager.getTexture("First"));
  EXPECT_FALSE(manager.getTexture("Broken"));
  EXPECT_TRUE(manager.getXml("Notes"));
  ASSERT_TRUE(manager.getTexture("Last"));
  EXPECT_EQ(manager.getTexture("Last")->width(), 4);
  EXPECT_TRUE(
      logs.contains("[AssetManager] cannot load picture " + (temp / "Broken.png").string() + ": broken PNG picture"));
}

TEST(PictureDecoding, AManagerDestroyedWhileItsPictureIsDecodedIsNeverTouchedAgain) {
  TestHost host(32, 32);
  const test_support::TempFolder temp("decode-destroyed");
  std::string error;
  // The picture is large, 1024 by 1024, so that its decode is still under way after the single
  // turn below, when the manager is destroyed.
  ASSERT_TRUE(savePng(patterned(1024, 1024), (temp / "Large.png").string(), error)) << error;
  ASSERT_TRUE(savePng(patterned(4, 4), (temp / "Small.png").string(), error)) << error;

  int calls = 0;
  auto manager = std::make_unique<AssetManager>();
  manager->enqueue((temp / "Large.png").string());
  manager->enqueue((temp / "Small.png").string());
  manager->loadQueue([&calls](double) { ++calls; });
  // The turn that starts the decode, without waiting for it.
  host.app().step(0, false);
  ASSERT_TRUE(manager->isLoading());
  manager.reset();
  // The decoded picture arrives for a manager that is gone: dropped, nothing called.
  ASSERT_TRUE(mainQueue().waitForWork(30));
  for (int i = 0; i < 5; ++i) host.pump();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(mainQueue().empty());
}
