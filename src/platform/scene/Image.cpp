/*
 * Turns pictures and coloured rectangles into calls on RenderSupport, and tells whether one of
 * them hides a given screen area. Each render method works in the object's own space and passes on
 * the matrix and the parent's alpha times its own; RenderSupport does the placing on screen.
 * Setters store a value, then call markDirty. The hiding test has to agree with what is really
 * drawn, because Stage leaves out what comes before the object it picks as cover.
 */
#include "platform/scene/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/RenderSupport.h"

namespace platform::scene {

Image::Image(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> texture) {
  _texture = std::move(texture);
  markDirty();
}

void Image::setColor(std::uint32_t color) {
  if (_color != color) {
    _color = color;
    markDirty();
  }
}

Rect Image::localBounds() const {
  // Without a texture the object has an empty size, and render draws nothing.
  if (!_texture) return {};
  return {0, 0, _texture->width(), _texture->height()};
}

void Image::render(RenderSupport& support, const Matrix& matrix, double parentAlpha) {
  if (!_texture) return;
  support.drawTexture(*_texture, _texture->area(), localBounds(), matrix, _color, parentAlpha * alpha());
}

Quad::Quad(double width, double height, std::uint32_t color) : _w(width), _h(height), _color(color) {}

void Quad::setColor(std::uint32_t color) {
  if (_color != color) {
    _color = color;
    markDirty();
  }
}

void Quad::render(RenderSupport& support, const Matrix& matrix, double parentAlpha) {
  support.fillRect(localBounds(), matrix, _color, parentAlpha * alpha());
}

Scale9Image::Scale9Image(std::shared_ptr<Texture> texture, Rect grid) : _texture(std::move(texture)), _grid(grid) {
  _w = _texture ? _texture->width() : 0;
  _h = _texture ? _texture->height() : 0;
}

void Scale9Image::setWidth(double w) { setSize(w, _h); }
void Scale9Image::setHeight(double h) { setSize(_w, h); }

// Both setWidth and setHeight end here, each passing the other side unchanged. Negative sizes
// become 0, so the column and row edges in render never start from a negative size.
void Scale9Image::setSize(double w, double h) {
  if (w == _w && h == _h) return;
  _w = std::max(0.0, w);
  _h = std::max(0.0, h);
  markDirty();
}

void Scale9Image::setColor(std::uint32_t color) {
  _color = color;
  markDirty();
}

void Scale9Image::setPartAlpha(double alpha) {
  _partAlpha = alpha;
  markDirty();
}

void Scale9Image::render(RenderSupport& support, const Matrix& matrix, double parentAlpha) {
  if (!_texture) return;
  const Rect& area = _texture->area();
  const double tw = _texture->width(), th = _texture->height(), k = _texture->scale();
  // Source columns and rows in texture points (pixels / scale).
  const double sx[4] = {0, _grid.x, _grid.right(), tw};
  const double sy[4] = {0, _grid.y, _grid.bottom(), th};
  // Destination: corners keep their size unless the image is smaller than its two corners.
  double left = _grid.x, right = tw - _grid.right(), top = _grid.y, bottom = th - _grid.bottom();
  // Corners too wide for the image shrink in proportion: with left 10, right 30 and _w 20, f is
  // 0.5, the corners become 5 and 15, and the middle column gets no width.
  if (left + right > _w && left + right > 0) {
    const double f = _w / (left + right);
    left *= f;
    right *= f;
  }
  if (top + bottom > _h && top + bottom > 0) {
    const double f = _h / (top + bottom);
    top *= f;
    bottom *= f;
  }
  const double dx[4] = {0, left, _w - right, _w};
  const double dy[4] = {0, top, _h - bottom, _h};
  const double a = parentAlpha * alpha() * _partAlpha;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // The grid is in points but the source is in pixels, offset by the texture's area: with k 2,
      // area.x 64 and a column from 20 to 80, the source starts at 104 and is 120 wide.
      const Rect src{area.x + sx[col] * k, area.y + sy[row] * k, (sx[col + 1] - sx[col]) * k,
                     (sy[row + 1] - sy[row]) * k};
      const Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // A part is empty when the grid touches the texture's edge or the corners use up the whole
      // size.
      if (src.isEmpty() || dst.isEmpty()) continue;
      support.drawTexture(*_texture, src, dst, matrix, _color, a);
    }
  }
}

namespace {

// The pixels the renderer fills for a rectangle: it cuts position and size to integers.
bool drawnRectTakesIn(const Rect& drawn, const Rect& area) {
  // For example, x 10.6 and width 20.7 give pixels 10 up to 30, although the exact right edge is
  // 31.3.
  const int x = static_cast<int>(static_cast<float>(drawn.x)), y = static_cast<int>(static_cast<float>(drawn.y));
  const int w = static_cast<int>(static_cast<float>(drawn.width));
  const int h = static_cast<int>(static_cast<float>(drawn.height));
  return w > 0 && h > 0 && x <= area.x && y <= area.y && x + w >= area.right() && y + h >= area.bottom();
}

}  // namespace

bool hidesArea(const DisplayObject& object, const Matrix& matrix, double alpha, const Rect& area,
               SDL_Renderer* renderer) {
  if (alpha < 1 || area.isEmpty()) return false;
  if (std::abs(matrix.b) >= 1e-9 || std::abs(matrix.c) >= 1e-9) return false;  // rotated or skewed
  if (const auto* image = dynamic_cast<const Image*>(&object)) {
    const auto& texture = image->texture();
    if (!texture || !texture->opaque()) return false;
    // A picture that cannot be uploaded draws nothing and hides nothing.
    if (!texture->sdlTexture(renderer)) return false;
    return drawnRectTakesIn(matrix.transformRect({0, 0, texture->width(), texture->height()}), area);
  }
  if (const auto* quad = dynamic_cast<const Quad*>(&object)) {
    return drawnRectTakesIn(matrix.transformRect(quad->bounds()), area);
  }
  // Other kinds, Scale9Image among them, count as hiding nothing; that costs only extra drawing,
  // while a wrong true would leave a hole in the frame.
  return false;
}

}  // namespace platform::scene
