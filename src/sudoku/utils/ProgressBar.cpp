/*
 * Draws progress by sliding a full-length fill picture behind a fixed clip window. _strip carries
 * the fill and moves inside _band, which holds the clip and lies over the frame, so setRatio has
 * only _strip to shift. WIDTH comes from the loaded fill, which is why the pictures are loaded
 * first.
 */
#include "sudoku/utils/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/LookPicture.h"
#include "platform/core/Log.h"

namespace sudoku::utils {

namespace {
// In the look in force, and able to show the other one.
std::shared_ptr<platform::scene::Image> picture(const std::string& path) {
  std::string error;
  auto texture = platform::assets::loadLookPicture(path, error);
  if (!texture) {
    platform::log::warn("ProgressBar", "cannot load " + path + ": " + error);
    // A 1 x 1 picture stands in, so the bar still has an image to measure and move.
    texture = platform::scene::Texture::fromImage(platform::Image(1, 1));
  }
  return std::make_shared<platform::scene::Image>(std::move(texture));
}
}  // namespace

ProgressBar::ProgressBar(double width, double height, const platform::io::AppDirectory& applicationDirectory) {
  (void)width, (void)height;
  _frame = picture((applicationDirectory.root() / "Splash_LoaderBG.png").string());
  _fill = picture((applicationDirectory.root() / "Splash_LoaderBar.png").string());
  WIDTH = _fill->width();
  addChild(_frame);
  _band = std::make_shared<platform::scene::Sprite>();
  _band->setPosition(2, 2);
  _band->setClipRect(platform::Rect{0, 0, _fill->width(), _fill->height()});
  _strip = std::make_shared<platform::scene::Sprite>();
  _strip->addChild(_fill);
  // Wholly left of the clip, which matches the initial ratio of 0.
  _strip->setX(-WIDTH);
  _band->addChild(_strip);
  addChild(_band);
}

void ProgressBar::setRatio(double r) {
  _ratio = std::clamp(r, 0.0, 1.0);
  // With WIDTH 200 and ratio 0.25 the strip goes to 50 - 200 = -150, so 50 units show. Truncation
  // keeps the offset whole.
  _strip->setX(std::trunc(WIDTH * _ratio - WIDTH));
}

void ProgressBar::dispose() {
  removeChildren();
  _frame.reset();
  _fill.reset();
}

}  // namespace sudoku::utils
