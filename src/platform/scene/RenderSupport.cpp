#include "platform/scene/RenderSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Look.h"
#include "platform/scene/DerivedTextures.h"
#include "platform/scene/DisplayObject.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Texture.h"

namespace platform::scene {
namespace {

std::uint8_t channel(std::uint32_t color, int shift) { return static_cast<std::uint8_t>((color >> shift) & 0xFF); }

std::uint8_t alphaByte(double alpha) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

bool isAxisAligned(const Matrix& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9; }

bool g_plainDrawing = false;
bool g_textHidden = false;

}  // namespace

RenderSupport::RenderSupport(SDL_Renderer* renderer) : _renderer(renderer) {
  // GPU renderers multiply colours for free; the software one spends most of a frame on it.
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) {
    _software = true;
    _makesCopies = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  }
}

void RenderSupport::setPlainDrawing(bool plain) { g_plainDrawing = plain; }
bool RenderSupport::plainDrawing() { return g_plainDrawing; }
void RenderSupport::setTextHidden(bool hidden) { g_textHidden = hidden; }
bool RenderSupport::textHidden() { return g_textHidden; }

void RenderSupport::beginFrame() {
  DerivedTextures::instance().beginFrame();
  skipUntil(nullptr);
}

void RenderSupport::skipUntil(const DisplayObject* cover) {
  _cover = cover;
  _coverAncestors.clear();
  for (const DisplayObject* node = cover ? cover->parent() : nullptr; node; node = node->parent()) {
    _coverAncestors.push_back(node);
  }
}

bool RenderSupport::skips(const DisplayObject* child) {
  if (!_cover) return false;
  if (child == _cover) {
    skipUntil(nullptr);
    return false;
  }
  return std::find(_coverAncestors.begin(), _coverAncestors.end(), child) == _coverAncestors.end();
}

void RenderSupport::drawTexture(const Texture& texture, const Rect& source, const Rect& local, const Matrix& matrix,
                                std::uint32_t color, double alpha) {
  if (g_textHidden && texture.showsText()) return;
  SDL_Texture* sdl = texture.sdlTexture(_renderer);
  if (!sdl || source.isEmpty()) return;
  const std::uint8_t a = alphaByte(alpha);
  if (a == 0) return;
  ++_drawCalls;
  const bool plain = plainDrawing();
  // Tints are the light look's colours; white (no tint) stays white in every look.
  color = LookState::tint(color);

  if (isAxisAligned(matrix)) {
    const Rect dest = matrix.transformRect(local);
    SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                 static_cast<int>(source.height)};
    SDL_FRect dst{static_cast<float>(dest.x), static_cast<float>(dest.y), static_cast<float>(dest.width),
                  static_cast<float>(dest.height)};
    const int flip = (matrix.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (matrix.d < 0 ? SDL_FLIP_VERTICAL : 0);
    // The renderer draws whole pixels: the position and the size are cut to integers.
    const int width = static_cast<int>(dst.w), height = static_cast<int>(dst.h);
    const bool tinted = (color & 0xFFFFFF) != 0xFFFFFF;
    const bool scaled = width != src.w || height != src.h;
    if (_makesCopies && !plain && (tinted || scaled)) {
      if (SDL_Texture* copy = DerivedTextures::instance().find(_renderer, texture, sdl, src, color, width, height)) {
        sdl = copy;
        src = {0, 0, width, height};
        dst.w = static_cast<float>(width);
        dst.h = static_cast<float>(height);
        color = 0xFFFFFF;
      }
    }
    // An opaque picture at full alpha replaces what is under it: the software renderer copies it
    // without blending. (Flipped copies stay blended: it masks the replacing mode there.) GPU
    // renderers blend for free, and a second blend state costs a driver such as llvmpipe a
    // compiled pipeline of its own, megabytes of memory.
    const bool replaces = _software && !plain && flip == 0 && a == 255 && texture.opaque();
    SDL_SetTextureBlendMode(sdl, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sdl, channel(color, 16), channel(color, 8), channel(color, 0));
    SDL_SetTextureAlphaMod(sdl, a);
    if (flip == 0) {
      SDL_RenderCopyF(_renderer, sdl, &src, &dst);
    } else {
      SDL_RenderCopyExF(_renderer, sdl, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);

  // Rotated or skewed: two textured triangles.
  const double tw = texture.sourceWidth(), th = texture.sourceHeight();
  const Point corners[4] = {matrix.apply({local.x, local.y}), matrix.apply({local.right(), local.y}),
                            matrix.apply({local.right(), local.bottom()}), matrix.apply({local.x, local.bottom()})};
  const float u0 = static_cast<float>(source.x / tw), v0 = static_cast<float>(source.y / th);
  const float u1 = static_cast<float>(source.right() / tw), v1 = static_cast<float>(source.bottom() / th);
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
    // Geometry ignores the texture's colour and alpha mod; the vertices carry tint and alpha.
    vertices[i].color = {channel(color, 16), channel(color, 8), channel(color, 0), a};
    vertices[i].tex_coord = uv[i];
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, sdl, vertices, 4, indices, 6);
}

void RenderSupport::fillRect(const Rect& local, const Matrix& matrix, std::uint32_t color, double alpha) {
  const std::uint8_t a = alphaByte(alpha);
  if (a == 0) return;
  ++_drawCalls;
  color = LookState::colour(color);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  if (isAxisAligned(matrix)) {
    const Rect dest = matrix.transformRect(local);
    SDL_SetRenderDrawColor(_renderer, channel(color, 16), channel(color, 8), channel(color, 0), a);
    const SDL_FRect dst{static_cast<float>(dest.x), static_cast<float>(dest.y), static_cast<float>(dest.width),
                        static_cast<float>(dest.height)};
    SDL_RenderFillRectF(_renderer, &dst);
    return;
  }
  const Point corners[4] = {matrix.apply({local.x, local.y}), matrix.apply({local.right(), local.y}),
                            matrix.apply({local.right(), local.bottom()}), matrix.apply({local.x, local.bottom()})};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
    vertices[i].color = {channel(color, 16), channel(color, 8), channel(color, 0), a};
    vertices[i].tex_coord = {0, 0};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, nullptr, vertices, 4, indices, 6);
}

bool RenderSupport::pushClip(const Rect& screenRect) {
  Rect clip = screenRect;
  if (!_clips.empty()) clip = clip.intersection(_clips.back());
  _clips.push_back(clip);
  applyClip();
  return !clip.isEmpty();
}

void RenderSupport::popClip() {
  if (!_clips.empty()) _clips.pop_back();
  applyClip();
}

void RenderSupport::applyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const Rect& c = _clips.back();
  // Whole pixels that the clip covers at least half of, like the GPU's scissor would.
  const int l = static_cast<int>(std::lround(c.x)), t = static_cast<int>(std::lround(c.y));
  const int r = static_cast<int>(std::lround(c.right())), b = static_cast<int>(std::lround(c.bottom()));
  // An empty SDL clip rectangle means "no clip", so an empty clip becomes one off-screen pixel.
  const SDL_Rect rect = (r > l && b > t) ? SDL_Rect{l, t, r - l, b - t} : SDL_Rect{-10, -10, 1, 1};
  SDL_RenderSetClipRect(_renderer, &rect);
}

}  // namespace platform::scene
