#pragma once
// A picture the renderer can draw: a whole uploaded image or a region of one (atlas sub-texture).
// Uploading waits for the first draw, so textures can be made before a renderer exists.
// A texture has a scale, pixels per point: a picture made at twice the resolution reports the
// same width and height as the one made at 1x, and the renderer samples all of its pixels.

#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Image.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace platform::scene {

class TextureSource;

class Texture {
 public:
  // A texture of the whole picture. `smoothing` false draws with nearest-pixel sampling.
  // `scale` is the picture's pixels per point (a positive number; anything else counts as 1).
  static std::shared_ptr<Texture> fromImage(Image image, bool smoothing = true, double scale = 1);
  // A region of another texture, in that texture's pixels; shares its upload and its scale.
  static std::shared_ptr<Texture> region(const std::shared_ptr<Texture>& parent, const Rect& area);

  // The size in points: pixels / scale.
  double width() const { return _area.width / _scale; }
  double height() const { return _area.height / _scale; }
  double scale() const { return _scale; }
  // The region inside the uploaded picture, in its pixels.
  const Rect& area() const { return _area; }
  int sourceWidth() const;
  int sourceHeight() const;

  // The uploaded SDL texture for this renderer; uploads on first use. Null if the upload failed.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer) const;
  // A copy of the pixels of this region (for tests and screenshots of a texture).
  Image pixels() const;

  // The renderer is about to be destroyed (and with it every texture uploaded to it): every
  // picture forgets its upload and uploads again to the next renderer it is drawn with.
  static void forgetRenderer(SDL_Renderer* renderer);
  // Called by forgetRenderer with the renderer, so pictures derived from uploads (tinted or
  // scaled copies) go with them. Adding the same hook again changes nothing.
  using ForgetHook = void (*)(SDL_Renderer*);
  static void addForgetHook(ForgetHook hook);

  // Whether every pixel of the region is fully opaque, as marked by its maker (an atlas marks
  // its regions when it loads). Unmarked textures count as not opaque.
  bool opaque() const { return _opaque; }
  void setOpaque(bool opaque) { _opaque = opaque; }
  // Scans the region's pixels: true when all of them have alpha 255. False when the pixels are
  // not in memory or the region is empty.
  bool pixelsOpaque() const;

  // Who owns the uploaded picture: equal for regions of one picture, and expired once it is gone.
  const void* sourceKey() const { return _source.get(); }
  std::weak_ptr<const void> sourceIdentity() const { return _source; }

 private:
  Texture(std::shared_ptr<TextureSource> source, Rect area, double scale)
      : _source(std::move(source)), _area(area), _scale(scale) {}
  std::shared_ptr<TextureSource> _source;
  Rect _area;
  double _scale;
  bool _opaque = false;
};

}  // namespace platform::scene
