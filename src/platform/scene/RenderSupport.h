#pragma once
// Draws textures and coloured rectangles through an SDL_Renderer, with a stack of clips.

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

struct SDL_Renderer;

namespace platform::scene {

class Texture;

class RenderSupport {
 public:
  explicit RenderSupport(SDL_Renderer* renderer) : _renderer(renderer) {}

  SDL_Renderer* renderer() const { return _renderer; }

  // Draws the texture's region stretched over `local` (in the object's space) under `matrix`.
  // `color` multiplies the pixels (0xRRGGBB); `alpha` in [0, 1].
  void drawTexture(const Texture& texture, const Rect& sourceInTexture, const Rect& local, const Matrix& matrix,
                   std::uint32_t color, double alpha);
  void fillRect(const Rect& local, const Matrix& matrix, std::uint32_t color, double alpha);

  // Narrows the clip to `screenRect`; false when nothing remains visible. Always pair with popClip.
  bool pushClip(const Rect& screenRect);
  void popClip();

  int drawCalls() const { return _drawCalls; }
  void resetCounters() { _drawCalls = 0; }

 private:
  void applyClip();
  SDL_Renderer* _renderer;
  std::vector<Rect> _clips;
  int _drawCalls = 0;
};

}  // namespace platform::scene
