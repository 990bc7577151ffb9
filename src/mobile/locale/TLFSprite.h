#pragma once
// One text drawn into a picture and shown in a box of fixed size. The picture is cropped to
// the text, shrunk to the box width when wider, and aligned in the box. Drawing happens when
// the sprite is attached to a parent, when its text is set, and otherwise before the next
// frame after a change (the redraw is posted to the main loop's queue, which runs ahead of
// the frame's drawing). The picture is drawn at the shared content scale (SharedTextRenderer.h)
// and shown at its inverse, so sizes stay in design units; a sprite drawn while the scale has
// changed since its picture was made draws it again first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "mobile/locale/TextFormat.h"
#include "mobile/locale/TextFrame.h"
#include "mobile/locale/TruncationOptions.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/text/RenderedText.h"

namespace platform::text {
class TextRenderer;
}

namespace mobile::locale {

class TLFSprite;
using TLFSpritePtr = std::shared_ptr<TLFSprite>;

class TLFSprite : public platform::scene::Sprite {
 public:
  static constexpr double DEFAULT_COMPOSITION_SIDE = 2048;

  // A sprite whose box is compositionWidth x compositionHeight, drawn at once when a
  // renderer is set, so its bounds are known before it is attached.
  static TLFSpritePtr fromPlainText(const std::string& text, const TextFormat& format,
                                    double compositionWidth = DEFAULT_COMPOSITION_SIDE,
                                    double compositionHeight = DEFAULT_COMPOSITION_SIDE);

  // The renderer all rendered texts share (see SharedTextRenderer.h); null before start-up.
  static platform::text::TextRenderer* textRenderer();

  // Use fromPlainText: redraws before the next frame need the sprite to be shared.
  TLFSprite(std::string text, TextFormat format, double boxWidth, double boxHeight);

  const std::string& text() const { return _textString; }
  // Draws again at once.
  void setText(const std::string& text);

  // "left", "right", anything else centres.
  const std::string& hAlign() const { return _halign; }
  void setHAlign(const std::string& align);
  // "top", "bottom"; anything else (and "center") is stored as "middle".
  const std::string& vAlign() const { return _valign; }
  void setVAlign(const std::string& align);

  const TextFormat& format() const { return _format; }
  void setFormat(const TextFormat& format);
  std::uint32_t color() const { return _format.color; }
  void setColor(std::uint32_t color);

  // The layout box the text is composed in (not the sprite's box).
  double compositionWidth() const { return _compositionWidth; }
  double compositionHeight() const { return _compositionHeight; }
  void setCompositionWidth(double width);
  void setCompositionHeight(double height);

  const TruncationOptions& truncationOptions() const { return _truncationOptions; }
  void setTruncationOptions(const TruncationOptions& options);
  bool border() const { return _frame != nullptr; }
  void setBorder(bool on);
  const std::string& smoothing() const { return _smoothing; }
  // Throws std::invalid_argument for anything but "none", "bilinear" and "trilinear" and
  // keeps the previous mode then.
  void setSmoothing(const std::string& mode);
  bool autoScale() const { return false; }

  bool requiresRedraw() const { return _requiresRedraw; }
  // Lays the text out and draws it: the picture cropped to the text, at least 1 x 1, at
  // most 2048 x 2048. None without a text or a renderer.
  std::optional<platform::text::RenderedText> createRenderedBitmap() const;

  // The box, scaled like the sprite; not the drawn text's size. (Bounds, and the scene's own
  // width through a DisplayObject, are those of the picture.)
  double width() const override { return _maxWidth * scaleX(); }
  double height() const override { return _maxHeight * scaleY(); }
  void setWidth(double w) override;
  void setHeight(double h) override;
  double boxWidth() const { return _maxWidth; }
  double boxHeight() const { return _maxHeight; }

  // The picture on show; null before the first drawing and after dispose.
  const platform::scene::ImagePtr& image() const { return _image; }

  // Releases the picture and its texture; nothing is drawn until a new text is set.
  void dispose();

  void render(platform::scene::RenderSupport& support, const platform::Matrix& matrix, double parentAlpha) override;

 private:
  void onAdded(platform::scene::Event& event);
  void redraw();
  void invalidate();
  void updateContent(double boxW, double boxH);
  void updateFrame();

  std::optional<std::string> _textFlow;
  TextFormat _format;
  bool _requiresRedraw = true;
  std::uint64_t _drawnLook = 0;  // the look's generation it was drawn in
  bool _redrawPosted = false;
  TextFramePtr _frame;
  platform::scene::ImagePtr _image;
  std::string _smoothing = "bilinear";
  TruncationOptions _truncationOptions;
  double _compositionWidth = DEFAULT_COMPOSITION_SIDE;
  double _compositionHeight = DEFAULT_COMPOSITION_SIDE;
  std::string _textString;
  double _maxWidth;
  double _maxHeight;
  std::string _halign = "center";
  std::string _valign = "middle";
};

}  // namespace mobile::locale
