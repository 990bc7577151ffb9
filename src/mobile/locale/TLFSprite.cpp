/*
 * Renders a text into a texture and fits the image showing it into a box fixed at construction.
 * Format, colour, layout size, truncation and smoothing setters mark the picture stale and post
 * one redraw to the main queue; setText redraws at once, and the alignment setters merely move the
 * existing image. Every completed redraw places the image first and the optional frame second,
 * because the frame is measured from the image.
 */
#include "mobile/locale/TLFSprite.h"

#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/locale/TextureSmoothing.h"
#include "platform/core/Look.h"
#include "platform/core/TaskQueue.h"
#include "platform/scene/Event.h"
#include "platform/scene/Texture.h"

namespace mobile::locale {
namespace {

constexpr std::string_view COMPONENT = "TLFSprite";

std::string verticalAlignOf(const std::string& align) {
  if (align == "top" || align == "bottom") return align;
  return "middle";
}

}  // namespace

TLFSpritePtr TLFSprite::fromPlainText(const std::string& text, const TextFormat& format, double compositionWidth,
                                      double compositionHeight) {
  auto sprite = std::make_shared<TLFSprite>(text, format, compositionWidth, compositionHeight);
  // Without a renderer the first drawing is left to onAdded, which draws whenever there is no
  // picture yet.
  if (textRenderer()) sprite->redraw();
  return sprite;
}

platform::text::TextRenderer* TLFSprite::textRenderer() { return sharedTextRenderer(); }

// Members are initialised in declaration order, so _textFlow copies the text before _textString
// moves it away. Declaring _textString above _textFlow would hand the flow a moved-from string.
TLFSprite::TLFSprite(std::string text, TextFormat format, double boxWidth, double boxHeight)
    : _textFlow(text),
      _format(std::move(format)),
      _textString(std::move(text)),
      _maxWidth(boxWidth),
      _maxHeight(boxHeight) {
  addEventListener(platform::scene::events::ADDED, [this](platform::scene::Event& event) { onAdded(event); });
}

void TLFSprite::onAdded(platform::scene::Event& event) {
  // The picture's own attachment bubbles through here too; only ours counts, and it stays
  // with this sprite.
  if (event.target() != this) return;
  event.stopPropagation();
  if (_requiresRedraw || !_image) redraw();
}

void TLFSprite::setText(const std::string& text) {
  _textString = text;
  _textFlow = text;
  redraw();
}

void TLFSprite::setHAlign(const std::string& align) {
  _halign = align;
  // Before the first picture there is nothing to move; redraw applies the stored alignment later.
  if (_image) {
    updateContent(_maxWidth, _maxHeight);
    updateFrame();
  }
}

void TLFSprite::setVAlign(const std::string& align) {
  _valign = verticalAlignOf(align);
  if (_image) {
    updateContent(_maxWidth, _maxHeight);
    updateFrame();
  }
}

void TLFSprite::setFormat(const TextFormat& format) {
  _format = format;
  invalidate();
}

void TLFSprite::setColor(std::uint32_t color) {
  _format.color = color;
  invalidate();
}

void TLFSprite::setCompositionWidth(double width) {
  _compositionWidth = width;
  invalidate();
}

void TLFSprite::setCompositionHeight(double height) {
  _compositionHeight = height;
  invalidate();
}

void TLFSprite::setTruncationOptions(const TruncationOptions& options) {
  _truncationOptions = options;
  invalidate();
}

void TLFSprite::setBorder(bool on) {
  if (on == border()) return;
  if (on) {
    _frame = std::make_shared<TextFrame>();
    addChild(_frame);
    updateFrame();
  } else {
    removeChild(_frame.get());
    _frame.reset();
  }
}

void TLFSprite::setSmoothing(const std::string& mode) {
  std::string checked = checkedSmoothing(mode);
  if (checked == _smoothing) return;
  _smoothing = std::move(checked);
  invalidate();
}

void TLFSprite::setWidth(double w) {
  // The box itself never changes: with a box 200 wide, asking for 100 sets the scale to 0.5, and
  // width() then returns 100. The test avoids dividing by a zero side.
  if (_maxWidth > 0) setScaleX(w / _maxWidth);
}

void TLFSprite::setHeight(double h) {
  if (_maxHeight > 0) setScaleY(h / _maxHeight);
}

std::optional<platform::text::RenderedText> TLFSprite::createRenderedBitmap() const {
  if (!_textFlow) return std::nullopt;
  return renderShared(COMPONENT, *_textFlow, textStyleOf(_format), _compositionWidth, _compositionHeight);
}

void TLFSprite::invalidate() {
  _requiresRedraw = true;
  platform::scene::markDirty();
  // Several changes before the queue runs share one posted redraw.
  if (_redrawPosted) return;
  const std::weak_ptr<platform::scene::DisplayObject> weak = weak_from_this();
  if (weak.expired()) return;  // not shared: drawn when attached or when its text is set
  _redrawPosted = true;
  // The weak pointer keeps a waiting task from prolonging the sprite's life; if the sprite is
  // gone, the task does nothing.
  platform::mainQueue().post([weak] {
    const auto self = std::static_pointer_cast<TLFSprite>(weak.lock());
    if (!self) return;
    self->_redrawPosted = false;
    // A setText or an attachment in the meantime may already have redrawn, and then the picture is
    // current.
    if (self->_requiresRedraw) self->redraw();
  });
}

void TLFSprite::redraw() {
  _requiresRedraw = false;
  _drawnLook = platform::LookState::generation();
  auto rendered = createRenderedBitmap();
  if (!rendered) return;
  auto texture = platform::scene::Texture::fromImage(std::move(rendered->image), smoothes(_smoothing), rendered->scale);
  texture->setShowsText(true);
  if (_image) {
    _image->setTexture(std::move(texture));
  } else {
    _image = std::make_shared<platform::scene::Image>(std::move(texture));
    _image->setTouchable(false);
    // Index 0 keeps the picture below a frame that was added before it.
    addChildAt(_image, 0);
  }
  updateContent(_maxWidth, _maxHeight);
  updateFrame();
}

// Needs an image, which the callers ensure. A picture of 400 x 50 in a box of 200 x 100 gets scale
// 0.5 and shows as 200 x 25; centred, it sits at x = 0, y = 37.5. Height is not limited: a picture
// 140 high that fits the width is centred in that box at y = -20 and overhangs both edges.
void TLFSprite::updateContent(double boxW, double boxH) {
  const auto& texture = _image->texture();
  const double pictureWidth = texture->width(), pictureHeight = texture->height();
  // Too wide a text shrinks to the box width; nothing is ever enlarged.
  const double scale = pictureWidth > boxW && boxW > 0 ? boxW / pictureWidth : 1;
  _image->setScale(scale);
  const double shownWidth = pictureWidth * scale, shownHeight = pictureHeight * scale;

  double x = (boxW - shownWidth) / 2;
  if (_halign == "left") x = 0;
  if (_halign == "right") x = boxW - shownWidth;
  double y = (boxH - shownHeight) / 2;
  if (_valign == "top") y = 0;
  if (_valign == "bottom") y = boxH - shownHeight;
  _image->setPosition(x, y);
}

void TLFSprite::updateFrame() {
  if (!_frame || !_image) {
    if (_frame) _frame->removeChildren();
    return;
  }
  // The bounds are taken in this sprite's coordinates and include the scale and position set by
  // updateContent, so that must run first.
  _frame->update(_image->getBounds(this), _format.color);
}

void TLFSprite::render(platform::scene::RenderSupport& support, const platform::Matrix& matrix, double parentAlpha) {
  // A new content scale or a new look: the text is drawn again in it.
  if (_image && _textFlow && sharedTextRenderer() && _image->texture() &&
      (_image->texture()->scale() != textContentScale() || _drawnLook != platform::LookState::generation())) {
    redraw();
  }
  Sprite::render(support, matrix, parentAlpha);
}

// Dropping _textFlow is what keeps later format changes from drawing, since createRenderedBitmap
// then returns none; setText fills it again. Clearing the flag idles a redraw already posted.
// text() still returns the old string, and border() stays true because the frame is only emptied.
void TLFSprite::dispose() {
  if (_image) {
    removeChild(_image.get());
    _image.reset();
  }
  if (_frame) _frame->removeChildren();
  _textFlow.reset();
  _requiresRedraw = false;
}

}  // namespace mobile::locale
