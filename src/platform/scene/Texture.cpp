/*
 * Keeps pictures in memory and uploads them to an SDL renderer the first time they are drawn.
 * Several Texture objects can share one TextureSource, which owns the pixels, the readers that can
 * fetch them again and at most one SDL texture. Drawing goes through sdlTexture() to the source,
 * which reuses its upload or makes a new one, reading the pixels again if they were let go. Every
 * source registers itself in a process-wide set, through which a renderer reset or a change of
 * look reaches them all. Uploads are dropped first and the reset listeners told afterwards, so a
 * listener that draws at once gets a fresh upload.
 */
#include "platform/scene/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Log.h"

namespace platform::scene {

// One uploaded picture. Its pixels stay in memory so that it can be uploaded again to a new
// renderer (a lost graphics device, a second renderer in tests), unless it can read them again:
// then they are let go after each upload, and only the alpha values stay.
class TextureSource;

namespace {
constexpr const char* kLog = "Texture";

// Every picture in memory, so a renderer going away can take their uploads with it. Never
// destroyed: pictures held by static caches are released after every other static is gone.
std::set<TextureSource*>& liveSources() {
  static auto* sources = new std::set<TextureSource*>;
  return *sources;
}

using ResetListener = std::function<void(SDL_Renderer*, Texture::Reset)>;
// Keyed by ids that only grow, so listeners are called in the order they were added. Left
// undestroyed like the set above, so removing a listener during static destruction still finds the
// map.
std::map<int, ResetListener>& resetListeners() {
  static auto* listeners = new std::map<int, ResetListener>;
  return *listeners;
}
int g_nextListenerId = 1;
std::uint64_t g_uploads = 0;
std::uint64_t g_pixelReads = 0;

void tellListeners(SDL_Renderer* renderer, Texture::Reset what) {
  // A copy: a listener may remove itself.
  const auto listeners = resetListeners();
  for (const auto& [id, listener] : listeners) listener(renderer, what);
}

// Pixels are four bytes each with alpha last, so the alpha of pixel 2 is byte 2 * 4 + 3 = 11.
std::vector<std::uint8_t> alphaOf(const Image& image) {
  std::vector<std::uint8_t> alpha(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = image.pixels[i * 4 + 3];
  return alpha;
}
}  // namespace

// _image holds either the pixels it was made with or nothing: pixels read again go into a caller's
// spare and are never stored here. The width and height stay fixed for life, because texture areas
// and the alpha table are measured in them.
class TextureSource {
 public:
  TextureSource(Image image, bool smoothing, Texture::PixelReader reader, Texture::PixelReader darkReader = nullptr,
                Look imageLook = Look::Light)
      : _image(std::move(image)),
        _width(_image.width),
        _height(_image.height),
        _smoothing(smoothing),
        _reader(std::move(reader)),
        _darkReader(std::move(darkReader)),
        _shown(_darkReader ? imageLook : Look::Light) {
    // Must come before show(), which may empty _image. Without a reader the pixels are never let
    // go, so alpha() can read them directly.
    if (_reader || _darkReader) _alpha = alphaOf(_image);
    liveSources().insert(this);
    // The look changed while the picture was being decoded: the other file has its pixels.
    SDL_Renderer* none = nullptr;
    // If the current look is not that of the image, this drops its pixels and the first upload
    // reads the right ones. Nothing is uploaded yet, so the result does not matter.
    show(LookState::current(), none);
  }
  ~TextureSource() {
    liveSources().erase(this);
    if (_texture) SDL_DestroyTexture(_texture);
  }
  // Uploads to other renderers are left alone. The SDL texture has to go before its renderer does,
  // since SDL_DestroyRenderer frees the textures made with it and the pointer kept here would
  // dangle.
  void forget(SDL_Renderer* renderer) {
    if (_renderer != renderer) return;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _renderer = nullptr;
  }
  // A copy would destroy the same SDL texture a second time and would be absent from
  // liveSources().
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  // Drops the upload and the pixels of the other look; true when `renderer` lost an upload.
  bool show(Look look, SDL_Renderer*& renderer) {
    // Both readers are needed to switch, so a picture of one look stops here. On this path
    // `renderer` is left untouched, which is why callers set it to null first.
    if (!_darkReader || !_reader || _shown == look) return false;
    _shown = look;
    _image = Image();
    // Handed out before _renderer is cleared below, so the caller knows whose listeners to tell.
    renderer = _renderer;
    const bool hadUpload = _texture != nullptr;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _renderer = nullptr;
    return hadUpload;
  }

  int width() const { return _width; }
  int height() const { return _height; }
  bool holdsPixels() const { return !_image.empty(); }

  // The pixels, read again when they were let go (`spare` holds them for the caller).
  const Image& image(Image& spare) const {
    // Without a reader, or with an empty size, there is nothing to read, so the held image is
    // returned even if empty. Otherwise the result refers to `spare` and lives only as long as it
    // does. A failed read gives an empty image, which callers must check for.
    if (!_image.empty() || !currentReader() || _width <= 0 || _height <= 0) return _image;
    spare = readAgain();
    return spare;
  }

  std::uint8_t alpha(int x, int y) const {
    if (!_image.empty()) return _image.at(x, y)[3];
    // Rows follow each other without gaps: in a picture 4 wide, (1, 2) is entry 2 * 4 + 1 = 9. An
    // index past the end counts as transparent.
    const size_t at = static_cast<size_t>(y) * _width + x;
    return at < _alpha.size() ? _alpha[at] : 0;
  }

  // Holds an upload for one renderer at a time, so drawing with two in turn uploads again at each
  // switch. After a failure _texture stays null and the next call tries again.
  SDL_Texture* texture(SDL_Renderer* renderer) {
    if (_texture && _renderer == renderer) return _texture;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _renderer = renderer;
    if (!renderer || _width <= 0 || _height <= 0) return nullptr;
    Image spare;
    const Image& pixels = image(spare);
    if (pixels.width != _width || pixels.height != _height) return nullptr;  // logged by readAgain
    _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!_texture) {
      log::error(kLog, std::string("upload failed: ") + SDL_GetError());
      return nullptr;
    }
    ++g_uploads;
    // The last argument is the length of a row in bytes, four for each pixel, matching the RGBA32
    // format above.
    SDL_UpdateTexture(_texture, nullptr, pixels.pixels.data(), _width * 4);
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, _smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Uploaded, the pixels are the renderer's; ours would only take memory.
    if (currentReader()) _image = Image();
    return _texture;
  }

 private:
  Image readAgain() const {
    ++g_pixelReads;
    Image read;
    const Texture::PixelReader& reader = currentReader();
    // Other sizes are refused because regions and stored alpha values were measured on the first
    // picture. A read is counted even when it fails.
    if (!reader(read) || read.width != _width || read.height != _height) {
      log::error(kLog, "cannot read a picture's pixels again; it is not drawn");
      return Image();
    }
    log::debug(kLog, "pixels read again (" + std::to_string(_width) + "x" + std::to_string(_height) + ")");
    return read;
  }

  // The order of these members matters: they are initialised from top to bottom, the sizes from
  // the moved-in _image and _shown from the moved-in _darkReader.
  Image _image;
  int _width, _height;
  bool _smoothing;
  const Texture::PixelReader& currentReader() const { return _shown == Look::Dark ? _darkReader : _reader; }

  Texture::PixelReader _reader;
  Texture::PixelReader _darkReader;
  Look _shown;                       // whose pixels are (or will be) uploaded
  std::vector<std::uint8_t> _alpha;  // only when the pixels can be let go
  SDL_Texture* _texture = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

std::shared_ptr<Texture> Texture::fromImage(Image image, bool smoothing, double scale) {
  // With a null reader the pixels stay in memory after the upload, ready for the next one.
  return fromImage(std::move(image), smoothing, scale, nullptr);
}

std::shared_ptr<Texture> Texture::fromImage(Image image, bool smoothing, double scale, PixelReader reader) {
  // Measured before the image is moved into the source.
  const Rect area{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
  auto source = std::make_shared<TextureSource>(std::move(image), smoothing, std::move(reader));
  // NaN, infinity, zero and negative scales become 1, so width() and height() can divide by it.
  const double usable = std::isfinite(scale) && scale > 0 ? scale : 1;
  return std::shared_ptr<Texture>(new Texture(std::move(source), area, usable));
}

std::shared_ptr<Texture> Texture::fromImage(Image image, bool smoothing, double scale, PixelReader lightReader,
                                            PixelReader darkReader, Look imageLook) {
  const Rect area{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
  auto source = std::make_shared<TextureSource>(std::move(image), smoothing, std::move(lightReader),
                                                std::move(darkReader), imageLook);
  const double usable = std::isfinite(scale) && scale > 0 ? scale : 1;
  return std::shared_ptr<Texture>(new Texture(std::move(source), area, usable));
}

void Texture::showLook(Look look) {
  // A set, so each renderer is reported once however many of its pictures changed. Listeners run
  // after the loop because one that makes or releases a texture changes the set being walked.
  std::set<SDL_Renderer*> lost;
  for (TextureSource* source : liveSources()) {
    SDL_Renderer* renderer = nullptr;
    if (source->show(look, renderer) && renderer) lost.insert(renderer);
  }
  for (SDL_Renderer* renderer : lost) tellListeners(renderer, Reset::LookChanged);
}

std::shared_ptr<Texture> Texture::region(const std::shared_ptr<Texture>& parent, const Rect& area) {
  const Rect& p = parent->_area;
  // Clamp to the parent, so a bad map entry can never read outside the picture.
  const Rect wanted{p.x + area.x, p.y + area.y, area.width, area.height};
  // With a parent area at (100, 50) sized 200 x 100, a request at (150, 20) sized 100 x 40 starts
  // at (250, 70) and is cut to 50 x 40 at the parent's right edge, 300.
  const Rect clamped = wanted.intersection(p);
  return std::shared_ptr<Texture>(new Texture(parent->_source, clamped, parent->_scale));
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
  for (TextureSource* source : liveSources()) source->forget(renderer);
  tellListeners(renderer, Reset::RendererGone);
}

bool Texture::pixelsOpaque() const {
  const int x0 = static_cast<int>(_area.x), y0 = static_cast<int>(_area.y);
  const int w = static_cast<int>(_area.width), h = static_cast<int>(_area.height);
  // Checked first, so the scan below never asks for a pixel outside the picture. It stops at the
  // first pixel that is not fully opaque.
  if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > _source->width() || y0 + h > _source->height()) return false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (_source->alpha(x0 + x, y0 + y) != 255) return false;
    }
  }
  return true;
}

void Texture::renderDeviceReset(SDL_Renderer* renderer) {
  for (TextureSource* source : liveSources()) source->forget(renderer);
  tellListeners(renderer, Reset::DeviceLost);
}

void Texture::renderTargetsReset(SDL_Renderer* renderer) { tellListeners(renderer, Reset::TargetsLost); }

int Texture::addResetListener(std::function<void(SDL_Renderer*, Reset)> listener) {
  // Ids are not handed out twice, so a late removal with an old id cannot hit a newer listener.
  const int id = g_nextListenerId++;
  resetListeners().emplace(id, std::move(listener));
  return id;
}

void Texture::removeResetListener(int id) { resetListeners().erase(id); }

std::uint64_t Texture::uploadsMade() { return g_uploads; }
std::uint64_t Texture::pixelReads() { return g_pixelReads; }

int Texture::sourceWidth() const { return _source->width(); }
int Texture::sourceHeight() const { return _source->height(); }
bool Texture::holdsPixels() const { return _source->holdsPixels(); }

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) const { return _source->texture(renderer); }

Image Texture::pixels() const {
  Image spare;
  const Image& src = _source->image(spare);
  if (src.empty()) return Image();
  const int x0 = static_cast<int>(_area.x), y0 = static_cast<int>(_area.y);
  Image out(static_cast<int>(_area.width), static_cast<int>(_area.height));
  for (int y = 0; y < out.height; ++y) {
    // Copied row by row because a row of the source can be longer than a row of the region.
    std::memcpy(out.at(0, y), src.at(x0, y0 + y), static_cast<size_t>(out.width) * 4);
  }
  return out;
}

std::vector<std::uint8_t> Texture::alphas() const {
  const int x0 = static_cast<int>(_area.x), y0 = static_cast<int>(_area.y);
  const int w = static_cast<int>(_area.width), h = static_cast<int>(_area.height);
  // A negative size counts as zero and gives an empty result. Rows are packed by the region's own
  // width, not the picture's.
  std::vector<std::uint8_t> out(static_cast<size_t>(std::max(0, w)) * std::max(0, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = _source->alpha(x0 + x, y0 + y);
  }
  return out;
}

}  // namespace platform::scene
