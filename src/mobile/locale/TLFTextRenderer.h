#pragma once
// The text renderer of the controls kit's lists: draws one text, sized by its content unless
// the list gives an explicit size. It draws only when its text, its styles or its size
// changed (before the next frame, or at once through validate), lets go of its picture when
// it leaves the stage and draws again when it comes back. Like TLFSprite it draws at the shared
// content scale, again when that has changed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/locale/TextFormat.h"
#include "mobile/locale/TextFrame.h"
#include "mobile/locale/TruncationOptions.h"
#include "platform/core/Geometry.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/text/RenderedText.h"

namespace mobile::locale {

class TLFTextRenderer;
using TLFTextRendererPtr = std::shared_ptr<TLFTextRenderer>;

class TLFTextRenderer : public platform::scene::Sprite {
 public:
  static constexpr double DEFAULT_COMPOSITION_SIDE = 2048;

  // The list's text-renderer factory: texts of items and headers in their formats, wrapped
  // at the width the list offers, drawn before they are returned so the list can lay them out.
  using Factory =
      std::function<platform::scene::DisplayObjectPtr(const std::string& text, double maxWidth, bool header)>;
  static Factory factory(TextFormat itemFormat, TextFormat headerFormat);

  TLFTextRenderer();

  const std::string& text() const { return _text; }
  // An equal text changes nothing.
  void setText(const std::string& text);
  const TextFormat& textFormat() const { return _format; }
  void setTextFormat(const TextFormat& format);

  const TruncationOptions& truncationOptions() const { return _truncationOptions; }
  void setTruncationOptions(const TruncationOptions& options);
  bool border() const { return _frame != nullptr; }
  void setBorder(bool on);
  const std::string& smoothing() const { return _smoothing; }
  // Same modes and error as TLFSprite::setSmoothing.
  void setSmoothing(const std::string& mode);

  // Sizes the list may impose; none means "as large as the content".
  const std::optional<double>& explicitWidth() const { return _explicitWidth; }
  const std::optional<double>& explicitHeight() const { return _explicitHeight; }
  void setExplicitWidth(std::optional<double> width);
  void setExplicitHeight(std::optional<double> height);
  // The widest the text may be laid out without an explicit width: it wraps there.
  void setMaxWidth(std::optional<double> width);

  // 2 + the ascent of the first line.
  double baseline() const;
  // 0 x 0 for an empty text, the explicit size when both sides are given, otherwise the
  // content's size (composing the text if needed).
  platform::Point measureText();
  // The size after the last validation.
  double actualWidth() const { return _actualWidth; }
  double actualHeight() const { return _actualHeight; }
  const platform::Rect& contentBounds() const { return _contentBounds; }

  // Composes and draws now what has changed.
  void validate();
  const platform::scene::ImagePtr& image() const { return _image; }
  void dispose();

  void render(platform::scene::RenderSupport& support, const platform::Matrix& matrix, double parentAlpha) override;
  void onAddedToStage() override;
  void onRemovedFromStage() override;

 private:
  void compose();
  void draw();
  void releasePicture();
  void invalidate();
  double compositionWidth() const;
  double compositionHeight() const;

  std::optional<platform::text::RenderedText> _composed;
  std::uint64_t _composedLook = 0;  // the look's generation it was composed in
  TextFormat _format;
  bool _textChanged = false;
  bool _stylesChanged = true;
  bool _needsCompose = true;
  bool _validationPosted = false;
  bool _released = false;
  TextFramePtr _frame;
  platform::scene::ImagePtr _image;
  std::string _smoothing = "bilinear";
  TruncationOptions _truncationOptions;
  double _ascent = 0;
  std::string _text;
  platform::Rect _contentBounds{0, 0, DEFAULT_COMPOSITION_SIDE, DEFAULT_COMPOSITION_SIDE};
  std::optional<double> _explicitWidth, _explicitHeight, _maxWidth;
  double _actualWidth = 0;
  double _actualHeight = 0;
};

}  // namespace mobile::locale
