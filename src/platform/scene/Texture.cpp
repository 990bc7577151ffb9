#include "platform/scene/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "platform/core/Log.h"

namespace platform::scene {

// One uploaded picture. The pixels stay in memory so that the texture can be uploaded again
// to a new renderer (a lost graphics context, or a second renderer in tests).
class TextureSource;

namespace {
// Every picture in memory, so a renderer going away can take their uploads with it. Never
// destroyed: pictures held by static caches are released after every other static is gone.
std::set<TextureSource*>& liveSources() {
  static auto* sources = new std::set<TextureSource*>;
  return *sources;
}

std::vector<Texture::ForgetHook>& forgetHooks() {
  static auto* hooks = new std::vector<Texture::ForgetHook>;
  return *hooks;
}
}  // namespace

class TextureSource {
 public:
  TextureSource(Image image, bool smoothing) : _image(std::move(image)), _smoothing(smoothing) {
    liveSources().insert(this);
  }
  ~TextureSource() {
    liveSources().erase(this);
    if (_texture) SDL_DestroyTexture(_texture);
  }
  void forget(SDL_Renderer* renderer) {
    if (_renderer != renderer) return;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _renderer = nullptr;
  }
  TextureSource(const TextureSource&) = delete;
  TextureSource& operator=(const TextureSource&) = delete;

  const Image& image() const { return _image; }

  SDL_Texture* texture(SDL_Renderer* renderer) {
    if (_texture && _renderer == renderer) return _texture;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _renderer = renderer;
    if (!renderer || _image.empty()) return nullptr;
    _texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _image.width, _image.height);
    if (!_texture) {
      log::error("Texture", std::string("upload failed: ") + SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(_texture, nullptr, _image.pixels.data(), _image.width * 4);
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_texture, _smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return _texture;
  }

 private:
  Image _image;
  bool _smoothing;
  SDL_Texture* _texture = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

std::shared_ptr<Texture> Texture::fromImage(Image image, bool smoothing, double scale) {
  const Rect area{0, 0, static_cast<double>(image.width), static_cast<double>(image.height)};
  auto source = std::make_shared<TextureSource>(std::move(image), smoothing);
  const double usable = std::isfinite(scale) && scale > 0 ? scale : 1;
  return std::shared_ptr<Texture>(new Texture(std::move(source), area, usable));
}

std::shared_ptr<Texture> Texture::region(const std::shared_ptr<Texture>& parent, const Rect& area) {
  const Rect& p = parent->_area;
  // Clamp to the parent, so a bad map entry can never read outside the picture.
  const Rect wanted{p.x + area.x, p.y + area.y, area.width, area.height};
  const Rect clamped = wanted.intersection(p);
  return std::shared_ptr<Texture>(new Texture(parent->_source, clamped, parent->_scale));
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
  for (ForgetHook hook : forgetHooks()) hook(renderer);
  for (TextureSource* source : liveSources()) source->forget(renderer);
}

void Texture::addForgetHook(ForgetHook hook) {
  auto& hooks = forgetHooks();
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

bool Texture::pixelsOpaque() const {
  const Image& src = _source->image();
  const int x0 = static_cast<int>(_area.x), y0 = static_cast<int>(_area.y);
  const int w = static_cast<int>(_area.width), h = static_cast<int>(_area.height);
  if (w <= 0 || h <= 0 || src.empty() || src.pixels.empty() || x0 < 0 || y0 < 0 || x0 + w > src.width ||
      y0 + h > src.height) {
    return false;
  }
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* p = src.at(x0, y0 + y);
    for (int x = 0; x < w; ++x, p += 4) {
      if (p[3] != 255) return false;
    }
  }
  return true;
}

int Texture::sourceWidth() const { return _source->image().width; }
int Texture::sourceHeight() const { return _source->image().height; }

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) const { return _source->texture(renderer); }

Image Texture::pixels() const {
  const Image& src = _source->image();
  const int x0 = static_cast<int>(_area.x), y0 = static_cast<int>(_area.y);
  Image out(static_cast<int>(_area.width), static_cast<int>(_area.height));
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(out.at(0, y), src.at(x0, y0 + y), static_cast<size_t>(out.width) * 4);
  }
  return out;
}

}  // namespace platform::scene
