#include "app/Splash.h"

#include "platform/core/Log.h"

namespace app {

std::shared_ptr<platform::scene::Image> Splash::splashImage;

Splash::Splash(platform::scene::Stage& stage, const platform::io::AppDirectory& applicationDirectory) {
  platform::Image picture;
  std::string error;
  const std::string path = (applicationDirectory.root() / "Splash_iPhone4_640x960.png").string();
  if (!platform::loadPng(path, picture, error)) {
    platform::log::warn("Splash", "no splash picture (" + error + "); starting without it");
    return;
  }
  // Its pixels go once uploaded: the file has them if a lost device needs them again.
  auto reread = [path](platform::Image& out) {
    std::string ignored;
    return platform::loadPng(path, out, ignored);
  };
  splashImage = std::make_shared<platform::scene::Image>(
      platform::scene::Texture::fromImage(std::move(picture), true, 1, std::move(reread)));
  place(stage);
  stage.addChild(splashImage);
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
