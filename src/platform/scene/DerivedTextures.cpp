#include "platform/scene/DerivedTextures.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/scene/Texture.h"

namespace platform::scene {
namespace {

// Sizes asked for once are remembered up to this many; then the list starts again.
constexpr std::size_t kMaxAsked = 4096;

}  // namespace

std::size_t DerivedTextures::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.renderer);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>()(k.source));
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) mix(std::hash<int>()(v));
  mix(k.tint);
  return h;
}

DerivedTextures& DerivedTextures::instance() {
  // Never destroyed: its copies belong to renderers that are gone by the time statics go.
  static auto* cache = new DerivedTextures;
  return *cache;
}

DerivedTextures::DerivedTextures() {
  // A renderer going away, its device lost or its targets lost: every copy on it is gone too.
  Texture::addResetListener([this](SDL_Renderer* renderer, Texture::Reset) { forget(renderer); });
}

void DerivedTextures::beginFrame() { ++_frame; }

SDL_Texture* DerivedTextures::find(SDL_Renderer* renderer, const Texture& source, SDL_Texture* upload,
                                   const SDL_Rect& sourceRect, std::uint32_t tint, int width, int height) {
  if (!renderer || !upload || width <= 0 || height <= 0 || sourceRect.w <= 0 || sourceRect.h <= 0) return nullptr;
  tint &= 0xFFFFFF;
  const Key key{renderer, source.sourceKey(), sourceRect.x, sourceRect.y, sourceRect.w, sourceRect.h, tint, width,
                height};
  if (auto it = _entries.find(key); it != _entries.end()) {
    // The same address may belong to a new picture once the old one is gone.
    if (!it->second.identity.expired()) {
      it->second.lastFrame = _frame;
      return it->second.copy;
    }
    drop(it);
  }
  if (width != sourceRect.w || height != sourceRect.h) {
    if (++_asked[key] < 2) {
      if (_asked.size() > kMaxAsked) _asked.clear();
      return nullptr;
    }
    _asked.erase(key);
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (!makeRoom(bytes)) return nullptr;
  SDL_Texture* copy = make(renderer, upload, sourceRect, tint, width, height);
  if (!copy) return nullptr;
  Entry entry;
  entry.identity = source.sourceIdentity();
  entry.copy = copy;
  entry.bytes = bytes;
  entry.lastFrame = _frame;
  _entries.emplace(key, std::move(entry));
  _bytes += bytes;
  return copy;
}

SDL_Texture* DerivedTextures::make(SDL_Renderer* renderer, SDL_Texture* upload, const SDL_Rect& sourceRect,
                                   std::uint32_t tint, int width, int height) {
  SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return nullptr;
  // Everything the drawing in progress has set on the renderer comes back afterwards.
  SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  SDL_Rect clip{0, 0, 0, 0};
  if (clipped) SDL_RenderGetClipRect(renderer, &clip);
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &drawBlend);

  bool ok = SDL_SetRenderTarget(renderer, copy) == 0;
  if (ok) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    // Replacing, not blending: the copy keeps the source's alpha, only the colour is multiplied.
    SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(upload, static_cast<Uint8>(tint >> 16), static_cast<Uint8>(tint >> 8),
                           static_cast<Uint8>(tint));
    SDL_SetTextureAlphaMod(upload, 255);
    const SDL_Rect dst{0, 0, width, height};
    ok = SDL_RenderCopy(renderer, upload, &sourceRect, &dst) == 0;
    SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_BLEND);
  }
  SDL_SetRenderTarget(renderer, previousTarget);
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer, drawBlend);
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  return copy;
}

bool DerivedTextures::makeRoom(std::size_t bytes) {
  if (bytes > kMaxBytes) return false;
  // First whatever is gone or has not been drawn for a while, then the least recently drawn,
  // never one drawn in this frame (it would only be made again).
  for (auto it = _entries.begin(); it != _entries.end();) {
    auto next = std::next(it);
    if (it->second.identity.expired() || it->second.lastFrame + kIdleFrames < _frame) drop(it);
    it = next;
  }
  if (_bytes + bytes <= kMaxBytes) return true;
  std::vector<std::pair<std::uint64_t, Key>> byAge;
  for (const auto& [key, entry] : _entries) {
    if (entry.lastFrame < _frame) byAge.emplace_back(entry.lastFrame, key);
  }
  std::sort(byAge.begin(), byAge.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  for (const auto& [frame, key] : byAge) {
    if (_bytes + bytes <= kMaxBytes) break;
    drop(_entries.find(key));
  }
  return _bytes + bytes <= kMaxBytes;
}

void DerivedTextures::drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
  if (it == _entries.end()) return;
  if (it->second.copy) SDL_DestroyTexture(it->second.copy);
  _bytes -= it->second.bytes;
  _entries.erase(it);
}

void DerivedTextures::forget(SDL_Renderer* renderer) {
  for (auto it = _entries.begin(); it != _entries.end();) {
    auto next = std::next(it);
    if (!renderer || it->first.renderer == renderer) drop(it);
    it = next;
  }
  for (auto it = _asked.begin(); it != _asked.end();) {
    it = (!renderer || it->first.renderer == renderer) ? _asked.erase(it) : std::next(it);
  }
}

}  // namespace platform::scene
