#include "app/Splash.h"

#include <future>
#include <utility>

#include "platform/assets/LookPicture.h"
#include "platform/core/Log.h"

namespace app {

namespace {

std::string lightPicturePath(const std::filesystem::path& applicationDirectory) {
  return (applicationDirectory / "Splash_iPhone4_640x960.png").string();
}

// The picture of the look in force: the dark one only when it is there.
std::string picturePath(const std::filesystem::path& applicationDirectory) {
  return platform::assets::lookPicturePath(lightPicturePath(applicationDirectory));
}

struct Decoded {
  bool ok = false;
  platform::Image picture;
  std::string error;
};

Decoded decode(const std::string& path) {
  Decoded decoded;
  decoded.ok = platform::loadPng(path, decoded.picture, decoded.error);
  return decoded;
}

// The one read-ahead, touched on the main thread only; its decoding runs on its own thread.
struct ReadAhead {
  std::string path;
  std::future<Decoded> decoded;
};
ReadAhead& readAheadSlot() {
  static ReadAhead slot;
  return slot;
}

// The picture at `path`: the one read ahead when it is that one, else read now.
Decoded takePicture(const std::string& path) {
  ReadAhead& slot = readAheadSlot();
  std::future<Decoded> ahead = std::move(slot.decoded);
  const bool same = slot.path == path;
  slot.path.clear();
  if (ahead.valid() && same) return ahead.get();
  return decode(path);
}

}  // namespace

std::shared_ptr<platform::scene::Image> Splash::splashImage;

void Splash::readAhead(const std::filesystem::path& applicationDirectory) {
  ReadAhead& slot = readAheadSlot();
  slot.path = picturePath(applicationDirectory);
  slot.decoded = std::async(std::launch::async, decode, slot.path);
}

bool Splash::hasReadAhead(const std::filesystem::path& applicationDirectory) {
  const ReadAhead& slot = readAheadSlot();
  return slot.decoded.valid() && slot.path == picturePath(applicationDirectory);
}

Splash::Splash(platform::scene::Stage& stage, const platform::io::AppDirectory& applicationDirectory) {
  const std::string path = picturePath(applicationDirectory.root());
  Decoded decoded = takePicture(path);
  if (!decoded.ok) {
    platform::log::warn("Splash", "no splash picture (" + decoded.error + "); starting without it");
    return;
  }
  // Its pixels go once uploaded: the file has them if a lost device or a new look needs them.
  auto texture = platform::assets::lookPictureTexture(std::move(decoded.picture),
                                                      lightPicturePath(applicationDirectory.root()), path);
  splashImage = std::make_shared<platform::scene::Image>(std::move(texture));
  // On the stage first: placing needs its parent, and the very first frame shows it placed.
  stage.addChild(splashImage);
  place(stage);
  platform::scene::Stage* on = &stage;
  std::weak_ptr<platform::scene::Image> shown = splashImage;
  stage.addEventListener(platform::scene::events::RESIZE, [on, shown](platform::scene::Event&) {
    if (auto image = shown.lock(); image && image == splashImage) place(*on);
  });
}

void Splash::place(platform::scene::Stage& stage) {
  if (!splashImage || !splashImage->parent()) return;
  splashImage->setScale(1);
  const double scale = stage.stageHeight() / splashImage->height();
  splashImage->setScale(scale);
  splashImage->setPosition((stage.stageWidth() - splashImage->width()) / 2, 0);
}

}  // namespace app
