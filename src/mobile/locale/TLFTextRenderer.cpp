/*
 * Work is split into composing, which lays out and renders the text and records its ascent and
 * bounds, and drawing, which puts that result on a child image. Setters raise flags and post one
 * validation to the main queue; validate composes if needed, settles the size and draws if
 * something visible changed. Border and smoothing changes reuse the composed result, while text,
 * format, truncation and size changes compose anew. Leaving the stage drops the image but keeps
 * the composed result, so a return can draw without a new layout.
 */
#include "mobile/locale/TLFTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/locale/TextureSmoothing.h"
#include "platform/core/Log.h"
#include "platform/core/Look.h"
#include "platform/core/TaskQueue.h"
#include "platform/scene/Texture.h"

namespace mobile::locale {
namespace {

constexpr std::string_view COMPONENT = "TLFTextRenderer";
constexpr double kBaselineOffset = 2;

std::string numberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

TLFTextRenderer::Factory TLFTextRenderer::factory(TextFormat itemFormat, TextFormat headerFormat) {
  return [itemFormat = std::move(itemFormat), headerFormat = std::move(headerFormat)](
             const std::string& text, double maxWidth, bool header) -> platform::scene::DisplayObjectPtr {
    auto renderer = std::make_shared<TLFTextRenderer>();
    renderer->setTextFormat(header ? headerFormat : itemFormat);
    // An infinite, NaN or non-positive width sets no limit, and the layout falls back to
    // DEFAULT_COMPOSITION_SIDE.
    if (std::isfinite(maxWidth) && maxWidth > 0) renderer->setMaxWidth(maxWidth);
    renderer->setText(text);
    // The setters above have also posted a validation; it finds nothing left to do unless
    // something changes before it runs.
    renderer->validate();
    return renderer;
  };
}

TLFTextRenderer::TLFTextRenderer() { setTouchable(false); }

void TLFTextRenderer::setText(const std::string& text) {
  if (text == _text) return;
  _text = text;
  platform::log::debug(COMPONENT, "text set to: " + _text);
  _textChanged = true;
  _needsCompose = true;
  invalidate();
}

void TLFTextRenderer::setTextFormat(const TextFormat& format) {
  _format = format;
  _stylesChanged = true;
  _needsCompose = true;
  invalidate();
}

void TLFTextRenderer::setTruncationOptions(const TruncationOptions& options) {
  _truncationOptions = options;
  _stylesChanged = true;
  _needsCompose = true;
  invalidate();
}

void TLFTextRenderer::setBorder(bool on) {
  if (on == border()) return;
  if (on) {
    _frame = std::make_shared<TextFrame>();
    addChild(_frame);
  } else {
    removeChild(_frame.get());
    _frame.reset();
  }
  // A new frame is empty until draw gives it the picture's bounds; this flag makes the next
  // validation draw without composing.
  _stylesChanged = true;
  invalidate();
}

void TLFTextRenderer::setSmoothing(const std::string& mode) {
  // Checked into a local first, so a rejected mode throws before any state changes.
  std::string checked = checkedSmoothing(mode);
  if (checked == _smoothing) return;
  _smoothing = std::move(checked);
  _stylesChanged = true;
  invalidate();
}

void TLFTextRenderer::setExplicitWidth(std::optional<double> width) {
  if (width == _explicitWidth) return;
  _explicitWidth = width;
  _needsCompose = true;
  invalidate();
}

void TLFTextRenderer::setExplicitHeight(std::optional<double> height) {
  if (height == _explicitHeight) return;
  _explicitHeight = height;
  _needsCompose = true;
  invalidate();
}

void TLFTextRenderer::setMaxWidth(std::optional<double> width) {
  if (width == _maxWidth) return;
  _maxWidth = width;
  _needsCompose = true;
  invalidate();
}

double TLFTextRenderer::baseline() const {
  platform::log::debug(COMPONENT, "requesting: " + _text + " baseline: " + numberText(_ascent));
  return kBaselineOffset + _ascent;
}

platform::Point TLFTextRenderer::measureText() {
  if (_text.empty()) return {0, 0};
  // With both sides given the content cannot matter, so no layout is done. With only a width of
  // 120 and content of 90 x 18 the result is 120 x 18.
  if (_explicitWidth && _explicitHeight) return {*_explicitWidth, *_explicitHeight};
  // Composing here leaves the text and style flags set, so the pending validation still draws.
  if (_needsCompose) compose();
  return {_explicitWidth.value_or(_contentBounds.width), _explicitHeight.value_or(_contentBounds.height)};
}

double TLFTextRenderer::compositionWidth() const {
  // An explicit width wins even over a smaller maximum: 300 explicit with a maximum of 200 lays
  // out at 300.
  if (_explicitWidth) return *_explicitWidth;
  return _maxWidth.value_or(DEFAULT_COMPOSITION_SIDE);
}

double TLFTextRenderer::compositionHeight() const { return _explicitHeight.value_or(DEFAULT_COMPOSITION_SIDE); }

void TLFTextRenderer::compose() {
  _needsCompose = false;
  _composedLook = platform::LookState::generation();
  _composed = renderShared(COMPONENT, _text, textStyleOf(_format), compositionWidth(), compositionHeight());
  // Clearing both values keeps the measurements of an earlier text from surviving an empty text or
  // an absent renderer.
  if (!_composed || _text.empty()) {
    _ascent = 0;
    _contentBounds = {};
    return;
  }
  _ascent = _composed->ascent;
  _contentBounds = _composed->contentBounds;
}

void TLFTextRenderer::validate() {
  if (_needsCompose) compose();
  const double width = _explicitWidth.value_or(_contentBounds.width);
  const double height = _explicitHeight.value_or(_contentBounds.height);
  // Compared before the new size is stored, or a change would go unnoticed. The size is updated
  // even while the picture is released, so it can be read off the stage.
  const bool sizeChanged = width != _actualWidth || height != _actualHeight;
  _actualWidth = width;
  _actualHeight = height;
  // Off the stage the picture stays released; coming back draws it.
  if (_released && !stage()) return;
  if (_textChanged || _stylesChanged || sizeChanged || _released) draw();
  _textChanged = _stylesChanged = false;
}

// Uses the last composed result and lays nothing out itself. The composed image is kept for later
// draws, which a border or smoothing change or a return to the stage relies on. Empty content
// removes the picture instead of showing a blank one.
void TLFTextRenderer::draw() {
  _released = false;
  if (!_composed || _contentBounds.isEmpty()) {
    releasePicture();
    return;
  }
  // The renderer's picture is already cropped to the content and capped at 2048 x 2048 units;
  // its texture shows it at the size in units whatever the scale it was drawn at.
  auto texture = platform::scene::Texture::fromImage(_composed->image, smoothes(_smoothing), _composed->scale);
  texture->setShowsText(true);
  if (_image) {
    _image->setTexture(std::move(texture));
  } else {
    _image = std::make_shared<platform::scene::Image>(std::move(texture));
    _image->setTouchable(false);
    addChildAt(_image, 0);
  }
  // Comes after the texture is set, since the frame follows the bounds of the new picture.
  if (_frame) _frame->update(_image->getBounds(this), _format.color);
}

void TLFTextRenderer::releasePicture() {
  if (_image) {
    removeChild(_image.get());
    _image.reset();
  }
  if (_frame) _frame->removeChildren();
}

void TLFTextRenderer::invalidate() {
  platform::scene::markDirty();
  if (_validationPosted) return;
  const std::weak_ptr<platform::scene::DisplayObject> weak = weak_from_this();
  if (weak.expired()) return;  // not shared: validated by hand
  _validationPosted = true;
  platform::mainQueue().post([weak] {
    const auto self = std::static_pointer_cast<TLFTextRenderer>(weak.lock());
    if (!self) return;
    // Cleared before validating, so a change made from then on can post its own task.
    self->_validationPosted = false;
    self->validate();
  });
}

void TLFTextRenderer::render(platform::scene::RenderSupport& support, const platform::Matrix& matrix,
                             double parentAlpha) {
  // A new content scale or a new look: the text is drawn again in it.
  if (_image && _composed && sharedTextRenderer() &&
      (_composed->scale != textContentScale() || _composedLook != platform::LookState::generation())) {
    // Goes around validate, so actualWidth and actualHeight keep the values of the last
    // validation.
    compose();
    draw();
  }
  Sprite::render(support, matrix, parentAlpha);
}

void TLFTextRenderer::onAddedToStage() {
  Sprite::onAddedToStage();
  // Concerns only a return to the stage; before any removal, drawing is left to the posted
  // validation or a direct call of validate.
  if (_released) validate();
}

void TLFTextRenderer::onRemovedFromStage() {
  Sprite::onRemovedFromStage();
  releasePicture();
  // While this is set and there is no stage, validate still composes and updates the size but
  // draws nothing.
  _released = true;
}

// Goes further than leaving the stage: the composed result is dropped too, and _needsCompose makes
// the next validation lay the text out again, as does measureText when it needs the content's
// size. Text, format and the frame object stay.
void TLFTextRenderer::dispose() {
  releasePicture();
  _composed.reset();
  _needsCompose = true;
}

}  // namespace mobile::locale
