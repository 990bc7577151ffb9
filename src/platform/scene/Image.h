#pragma once
// Leaf objects that draw: a texture picture, a coloured rectangle, a nine-slice picture.

#include <cstdint>
#include <memory>

#include "platform/scene/DisplayObject.h"
#include "platform/scene/Texture.h"

struct SDL_Renderer;

namespace platform::scene {

// A texture at its own size; its width and height change its scale.
class Image : public DisplayObject {
 public:
  explicit Image(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  // Replaces the picture; the object's size follows the new texture.
  void setTexture(std::shared_ptr<Texture> texture);
  // Multiplies the pixels, 0xRRGGBB; white leaves them as they are.
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color);

  void render(RenderSupport& support, const Matrix& matrix, double parentAlpha) override;

 protected:
  Rect localBounds() const override;

 private:
  std::shared_ptr<Texture> _texture;
  std::uint32_t _color = 0xFFFFFF;
};

// A solid rectangle of a colour.
class Quad : public DisplayObject {
 public:
  Quad(double width, double height, std::uint32_t color = 0xFFFFFF);
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color);
  // The rectangle it fills, in its own space.
  Rect bounds() const { return {0, 0, _w, _h}; }
  void render(RenderSupport& support, const Matrix& matrix, double parentAlpha) override;

 protected:
  Rect localBounds() const override { return bounds(); }

 private:
  double _w, _h;
  std::uint32_t _color;
};

// A picture cut into nine parts by `grid` (the centre rectangle, in texture points): corners
// keep their size, edges stretch along one axis, the centre along both. Its width and height
// are its size, not a scale.
class Scale9Image : public DisplayObject {
 public:
  Scale9Image(std::shared_ptr<Texture> texture, Rect grid);

  void setWidth(double w) override;
  void setHeight(double h) override;
  void setSize(double w, double h);
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color);
  const Rect& grid() const { return _grid; }
  // Alpha of each of the nine parts, on top of the object's own alpha.
  void setPartAlpha(double alpha);

  void render(RenderSupport& support, const Matrix& matrix, double parentAlpha) override;

 protected:
  Rect localBounds() const override { return {0, 0, _w, _h}; }

 private:
  std::shared_ptr<Texture> _texture;
  Rect _grid;
  double _w, _h;
  std::uint32_t _color = 0xFFFFFF;
  double _partAlpha = 1;
};

// Whether `object`, drawn with `matrix` (its space to the screen) at `alpha` (its own alpha times
// its ancestors'), hides every pixel of `area` (whole screen pixels): an image of an opaque
// picture or a quad of full alpha, not rotated, at alpha 1, whose drawn pixels take in the area.
// What is drawn before it inside the area cannot be seen.
bool hidesArea(const DisplayObject& object, const Matrix& matrix, double alpha, const Rect& area,
               SDL_Renderer* renderer);

using ImagePtr = std::shared_ptr<Image>;
using QuadPtr = std::shared_ptr<Quad>;
using Scale9ImagePtr = std::shared_ptr<Scale9Image>;

}  // namespace platform::scene
