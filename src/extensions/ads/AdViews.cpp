/*
 * Builds the display objects of a house ad and computes the rectangles they go in. AdPictureView
 * holds a picture under a badge and stretches it to whatever size it is given, so keeping the
 * shape is left to the caller, who can use fitted. FullscreenView stacks a backdrop, such a
 * picture and a close control, and has no usable geometry until layout has run. The free functions
 * at the end are plain arithmetic on stage pixels, with the origin at the top left.
 */
#include "extensions/ads/AdViews.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/text/TextRenderer.h"

namespace extensions::ads {
namespace {

using platform::scene::Quad;
using platform::scene::Sprite;

constexpr std::uint32_t kBadgeColor = 0x202020;
constexpr std::uint32_t kMarkColor = 0xF2C200;
constexpr double kBadgePoints = 9;
constexpr double kFingerPoints = 44;

// "Test ad" small on a dark plate, so a player sees at once that this is a house ad.
std::shared_ptr<Sprite> makeBadge(const AdArt& art) {
  auto badge = std::make_shared<Sprite>();
  // The text is 9 points high but at least one pixel: at 2 pixels per point the unit is 18.
  // Padding and the drawn mark are derived from it.
  const double unit = std::max(1.0, kBadgePoints * art.pixelsPerPoint);
  if (art.text) {
    platform::text::TextStyle style;
    style.size = unit;
    style.color = 0xFFFFFF;
    style.bold = true;
    style.language = "en";
    auto rendered = art.text->render("Test ad", style);
    auto label =
        std::make_shared<platform::scene::Image>(platform::scene::Texture::fromImage(std::move(rendered.image)));
    const double pad = unit / 3;
    auto plate = std::make_shared<Quad>(label->width() + 2 * pad, label->height() + 2 * pad, kBadgeColor);
    plate->setAlpha(0.8);
    label->setPosition(pad, pad);
    badge->addChild(plate);
    badge->addChild(label);
  } else {
    // Without a renderer a bright bar on the plate stands for the text; 0.3 of a unit is left free
    // on all four sides.
    auto plate = std::make_shared<Quad>(unit * 3, unit * 1.4, kBadgeColor);
    plate->setAlpha(0.8);
    auto mark = std::make_shared<Quad>(unit * 2.4, unit * 0.8, kMarkColor);
    mark->setPosition(unit * 0.3, unit * 0.3);
    badge->addChild(plate);
    badge->addChild(mark);
  }
  // The badge lies over the picture, so it must not take the touches meant for the ad.
  badge->setTouchable(false);
  return badge;
}

}  // namespace

AdPictureView::AdPictureView(const AdArt& art, std::function<void()> onTap) : _badge(makeBadge(art)), _tap(*this) {
  _tap.onTap(std::move(onTap));
  addChild(_badge);
}

void AdPictureView::setPicture(std::shared_ptr<platform::scene::Texture> picture) {
  if (_image) {
    _image->setTexture(std::move(picture));
  } else {
    _image = std::make_shared<platform::scene::Image>(std::move(picture));
    // Index 0 puts the picture beneath the badge, which the constructor has already added.
    addChildAt(_image, 0);
  }
  // Applies the remembered size again, as the new picture may have other dimensions. Before the
  // first setSize that size is 0 x 0.
  setSize(_width, _height);
}

void AdPictureView::setSize(double width, double height) {
  _width = width;
  _height = height;
  // The size is stored even without a picture; setPicture applies it when one arrives.
  if (!_image) return;
  _image->setWidth(width);
  _image->setHeight(height);
}

FullscreenView::FullscreenView(const AdArt& art, std::shared_ptr<AdPictureView> picture, std::function<void()> onClose)
    : _art(art),
      _backdrop(std::make_shared<Quad>(1, 1, 0x000000)),
      _picture(std::move(picture)),
      _close(std::make_shared<Sprite>()),
      _closeTap(*_close) {
  // Opaque, as a real network's full-screen ad is: nothing of the game or the banner shows around it.
  addChild(_backdrop);
  // Children added later are drawn above earlier ones, so the close control stays on top of the
  // picture.
  addChild(_picture);
  addChild(_close);
  _closeTap.onTap(std::move(onClose));
}

Rect FullscreenView::closeArea(double stageWidth, double stageHeight, double pixelsPerPoint) {
  // The side is 44 points or a tenth of the shorter stage edge, whichever is larger. On a 320 x
  // 480 stage at 1 pixel per point that is max(44, 32) = 44, with a margin of 11, so the square
  // starts at x = 265, y = 11.
  const double side = std::max(kFingerPoints * pixelsPerPoint, std::min(stageWidth, stageHeight) / 10);
  const double margin = side / 4;
  return {stageWidth - side - margin, margin, side, side};
}

void FullscreenView::layout(double stageWidth, double stageHeight, const Rect& pictureArea) {
  _backdrop->setWidth(stageWidth);
  _backdrop->setHeight(stageHeight);
  _picture->setPosition(pictureArea.x, pictureArea.y);
  _picture->setSize(pictureArea.width, pictureArea.height);

  // A dark square with a light cross of small squares along both diagonals.
  const Rect area = closeArea(stageWidth, stageHeight, _art.pixelsPerPoint);
  // The control is rebuilt at its new size on each layout; without this the old squares would pile
  // up under the new ones.
  _close->removeChildren();
  _close->setPosition(area.x, area.y);
  auto plate = std::make_shared<Quad>(area.width, area.height, 0x303030);
  plate->setAlpha(0.9);
  _close->addChild(plate);
  constexpr int kDots = 12;
  const double dot = area.width / 10;
  // The span leaves out one dot, so the last square ends at three quarters of the side. For a side
  // of 100 the dots are 10 wide and t runs from 25 to 65, covering 25 to 75; the second x mirrors
  // the first.
  const double from = area.width * 0.25, span = area.width * 0.5 - dot;
  for (int i = 0; i < kDots; ++i) {
    const double t = from + span * i / (kDots - 1);
    for (const double x : std::array<double, 2>{t, area.width - dot - t}) {
      auto square = std::make_shared<Quad>(dot, dot, 0xF0F0F0);
      square->setPosition(x, t);
      _close->addChild(square);
    }
  }
}

bool isAnchor(std::string_view anchor) {
  static constexpr std::array<std::string_view, 9> kAnchors{"topLeft",    "topCenter",    "topRight",
                                                            "middleLeft", "middleCenter", "middleRight",
                                                            "bottomLeft", "bottomCenter", "bottomRight"};
  return std::find(kAnchors.begin(), kAnchors.end(), anchor) != kAnchors.end();
}

Rect anchoredArea(std::string_view anchor, double stageWidth, double stageHeight, double width, double height,
                  double offsetX, double offsetY) {
  // Starts at the top left, so "top" and "Left" need no case, and an unknown anchor would land
  // there too. For "bottomCenter", 320 x 50 on a 640 x 960 stage gives x = 160, y = 910 before the
  // offsets.
  Rect area{0, 0, width, height};
  if (anchor.ends_with("Center")) area.x = (stageWidth - width) / 2;
  if (anchor.ends_with("Right")) area.x = stageWidth - width;
  if (anchor.starts_with("middle")) area.y = (stageHeight - height) / 2;
  if (anchor.starts_with("bottom")) area.y = stageHeight - height;
  area.x += offsetX;
  area.y += offsetY;
  return area;
}

Rect fitted(double pictureWidth, double pictureHeight, const Rect& area) {
  // A picture without a size has no shape to keep, and dividing by it must be avoided.
  if (pictureWidth <= 0 || pictureHeight <= 0) return area;
  // The smaller ratio lets both sides fit: 300 x 250 in 600 x 600 takes min(2, 2.4) = 2 and
  // becomes 600 x 500, with 50 free above and below.
  const double scale = std::min(area.width / pictureWidth, area.height / pictureHeight);
  const double w = pictureWidth * scale, h = pictureHeight * scale;
  return {area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

}  // namespace extensions::ads
