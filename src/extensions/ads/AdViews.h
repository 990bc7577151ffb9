#pragma once
// What the test ad network draws in the native layer: an ad's picture with its "Test ad" badge,
// and the full-screen exhibition around one (a dark backdrop over the game and a close control).
// Sizes are stage pixels.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/Texture.h"
#include "platform/ui/TapTracker.h"

namespace platform::text {
class TextRenderer;
}

namespace extensions::ads {

using platform::Rect;

// Where the badge's text comes from (null renderer: a drawn mark instead) and how many pixels
// one density-independent point has.
struct AdArt {
  platform::text::TextRenderer* text = nullptr;
  double pixelsPerPoint = 1;
};

// The picture scaled into a rectangle of any size; a tap on it runs `onTap`.
class AdPictureView : public platform::scene::Sprite {
 public:
  AdPictureView(const AdArt& art, std::function<void()> onTap);

  void setPicture(std::shared_ptr<platform::scene::Texture> picture);
  bool hasPicture() const { return _image != nullptr; }
  void setSize(double width, double height);

 private:
  platform::scene::ImagePtr _image;
  std::shared_ptr<platform::scene::Sprite> _badge;
  platform::ui::TapTracker _tap;
  double _width = 0, _height = 0;
};

// A full-screen exhibition over a stage of a given size.
class FullscreenView : public platform::scene::Sprite {
 public:
  FullscreenView(const AdArt& art, std::shared_ptr<AdPictureView> picture, std::function<void()> onClose);

  // `pictureArea` is where the picture goes on the stage.
  void layout(double stageWidth, double stageHeight, const Rect& pictureArea);

  // The close control's square on a stage of that size: top right, big enough for a finger.
  static Rect closeArea(double stageWidth, double stageHeight, double pixelsPerPoint);

 private:
  AdArt _art;
  platform::scene::QuadPtr _backdrop;
  std::shared_ptr<AdPictureView> _picture;
  std::shared_ptr<platform::scene::Sprite> _close;
  platform::ui::TapTracker _closeTap;
};

// The nine anchors of the ad vocabulary.
bool isAnchor(std::string_view anchor);
// A rectangle of `width` x `height` placed at `anchor` on the stage, then moved by the offsets.
Rect anchoredArea(std::string_view anchor, double stageWidth, double stageHeight, double width, double height,
                  double offsetX, double offsetY);
// The largest rectangle of the picture's shape inside `area`, centred in it.
Rect fitted(double pictureWidth, double pictureHeight, const Rect& area);

}  // namespace extensions::ads
