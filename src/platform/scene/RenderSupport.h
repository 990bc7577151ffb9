#pragma once
// Draws textures and coloured rectangles through an SDL_Renderer, with a stack of clips.

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"

struct SDL_Renderer;

namespace platform::scene {

class Texture;
class DisplayObject;

class RenderSupport {
 public:
  explicit RenderSupport(SDL_Renderer* renderer);

  SDL_Renderer* renderer() const { return _renderer; }

  // For tests: draws every picture as it is, without the shortcuts (tinted and scaled copies,
  // opaque pictures without blending, nothing drawn under a picture covering the stage), to
  // compare their frames with. Applies to every RenderSupport of the process.
  static void setPlainDrawing(bool plain);
  static bool plainDrawing();
  // For tests: leaves out rendered texts and bitmap-font texts, so a frame without them shows
  // what lies under them. Applies to every RenderSupport of the process.
  static void setTextHidden(bool hidden);
  static bool textHidden();
  // Whether this renderer multiplies colours per pixel on the processor (the software one), so
  // tinted and scaled pictures are drawn from copies made once.
  bool makesCopies() const { return _makesCopies && !plainDrawing(); }

  // A frame starts: copies count their idle frames by it.
  void beginFrame();
  // Until `cover` is reached, containers draw only the cover's ancestors: everything else drawn
  // before it is hidden under it. Null draws everything.
  void skipUntil(const DisplayObject* cover);
  // Whether a container drawing `child` now should leave it out; reaching the cover ends skipping.
  bool skips(const DisplayObject* child);
  bool skipping() const { return _cover != nullptr; }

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
  bool _software = false;
  bool _makesCopies = false;
  const DisplayObject* _cover = nullptr;
  std::vector<const DisplayObject*> _coverAncestors;
  std::vector<Rect> _clips;
  int _drawCalls = 0;
};

}  // namespace platform::scene
