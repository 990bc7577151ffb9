#pragma once
// A picture the renderer can draw: a whole uploaded image or a region of one (atlas sub-texture).
// Uploading waits for the first draw, so textures can be made before a renderer exists.
// A texture has a scale, pixels per point: a picture made at twice the resolution reports the
// same width and height as the one made at 1x, and the renderer samples all of its pixels.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Image.h"
#include "platform/core/Look.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace platform::scene {

class TextureSource;

class Texture {
 public:
  // A texture of the whole picture. `smoothing` false draws with nearest-pixel sampling.
  // `scale` is the picture's pixels per point (a positive number; anything else counts as 1).
  static std::shared_ptr<Texture> fromImage(Image image, bool smoothing = true, double scale = 1);
  // Reads a picture's pixels again (from its file): false when it cannot.
  using PixelReader = std::function<bool(Image& out)>;
  // A picture that can read its pixels again: they are let go once uploaded (a large atlas would
  // otherwise stay in memory twice) and read again only when a new upload needs them. Its alpha
  // values stay in memory (see alphas()).
  static std::shared_ptr<Texture> fromImage(Image image, bool smoothing, double scale, PixelReader reader);
  // A picture with a twin for the dark look (the same size, other pixels): `image` holds the
  // pixels of `imageLook`, and each look's reader reads its own. It shows the look in force
  // (LookState::current()): when that is not `imageLook`, the other pixels are read for the
  // first upload. showLook() swaps them in place, so every region of it and everything showing
  // one follows. Its alpha values are those of `image`. A null `darkReader` is a picture of one
  // look.
  static std::shared_ptr<Texture> fromImage(Image image, bool smoothing, double scale, PixelReader lightReader,
                                            PixelReader darkReader, Look imageLook);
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
  // A copy of the pixels of this region (for tests and screenshots of a texture). A picture
  // whose pixels were let go reads them again for this: slow, never for every frame.
  Image pixels() const;
  // The alpha values of this region, row by row (width x height of area()): always in memory,
  // for measuring what a picture covers.
  std::vector<std::uint8_t> alphas() const;
  // True while the picture's own pixels are in memory.
  bool holdsPixels() const;

  // The renderer is about to be destroyed (and with it every texture uploaded to it): every
  // picture forgets its upload and uploads again to the next renderer it is drawn with.
  static void forgetRenderer(SDL_Renderer* renderer);

  // Every picture with a dark twin shows `look` from its next draw on: its upload is dropped and
  // made again from that look's pixels. Pictures of one look stay as they are. Listeners hear
  // LookChanged for each renderer that lost an upload.
  static void showLook(Look look);

  // Whether every pixel of the region is fully opaque, as marked by its maker (an atlas marks
  // its regions when it loads). Unmarked textures count as not opaque.
  bool opaque() const { return _opaque; }
  void setOpaque(bool opaque) { _opaque = opaque; }
  // Whether the picture is a rendered text, marked by the text's maker.
  bool showsText() const { return _showsText; }
  void setShowsText(bool text) { _showsText = text; }
  // Scans the region's pixels: true when all of them have alpha 255. False for an empty region.
  bool pixelsOpaque() const;

  // Who owns the uploaded picture: equal for regions of one picture, and expired once it is gone.
  const void* sourceKey() const { return _source.get(); }
  std::weak_ptr<const void> sourceIdentity() const { return _source; }

  // What happened to a renderer's textures.
  enum class Reset {
    RendererGone,  // the renderer is being destroyed (forgetRenderer)
    DeviceLost,    // SDL_RENDER_DEVICE_RESET: every upload is gone
    TargetsLost,   // SDL_RENDER_TARGETS_RESET: the contents of render targets are gone
    LookChanged,   // pictures with a dark twin were uploaded again in the other look
  };
  // The graphics device was lost: every picture forgets its upload to `renderer` and uploads
  // again on its next draw (pixels let go are read again then). Listeners hear DeviceLost.
  static void renderDeviceReset(SDL_Renderer* renderer);
  // Render targets lost their contents: uploads stay; listeners hear TargetsLost.
  static void renderTargetsReset(SDL_Renderer* renderer);
  // Textures made from others (with render targets, say) drop what a reset took from them. Called
  // on the event thread, after the pictures have forgotten their uploads. Returns an id for
  // removeResetListener.
  static int addResetListener(std::function<void(SDL_Renderer* renderer, Reset what)> listener);
  static void removeResetListener(int id);

  // Counts since the process started, for tests: SDL textures made from pictures, and pictures'
  // pixels read again after they were let go.
  static std::uint64_t uploadsMade();
  static std::uint64_t pixelReads();

 private:
  Texture(std::shared_ptr<TextureSource> source, Rect area, double scale)
      : _source(std::move(source)), _area(area), _scale(scale) {}
  std::shared_ptr<TextureSource> _source;
  Rect _area;
  double _scale;
  bool _opaque = false;
  bool _showsText = false;
};

}  // namespace platform::scene
