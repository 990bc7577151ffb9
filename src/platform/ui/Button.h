#pragma once
// A picture button: the up picture at rest, the down picture while a finger holds it, and
// "triggered" (bubbling) when a touch that began on it lifts over it. A disabled button shows
// its disabled picture, or the up picture faded, and ignores touches.

#include <memory>

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/Texture.h"
#include "platform/ui/TapTracker.h"

namespace platform::ui {

using TexturePtr = std::shared_ptr<scene::Texture>;

class Button : public scene::Sprite {
 public:
  static constexpr double DEFAULT_DISABLED_ALPHA = 0.5;

  // `downState` null: the up picture also while pressed. `label` is centred on the picture.
  explicit Button(TexturePtr upState, TexturePtr downState = nullptr, scene::DisplayObjectPtr label = nullptr);

  const TexturePtr& upState() const { return _upState; }
  const TexturePtr& downState() const { return _downState; }
  const TexturePtr& disabledState() const { return _disabledState; }
  void setUpState(TexturePtr texture);
  void setDownState(TexturePtr texture);
  // Null: the up picture at `disabledAlpha`.
  void setDisabledState(TexturePtr texture);
  // The picture shown now.
  const TexturePtr& currentTexture() const { return _picture->texture(); }

  const scene::DisplayObjectPtr& label() const { return _label; }
  void setLabel(scene::DisplayObjectPtr label);

  bool isEnabled() const { return _tracker.isEnabled(); }
  void setEnabled(bool enabled);
  bool isPressed() const { return _tracker.isPressed(); }

  double disabledAlpha() const { return _disabledAlpha; }
  void setDisabledAlpha(double alpha);
  // The pressed button shrinks to this factor around its centre; 1 leaves it as it is.
  double scaleWhenDown() const { return _scaleWhenDown; }
  void setScaleWhenDown(double scale);

 private:
  void refresh();
  void placeLabel();
  // The picture's rectangle at rest: the touch area, steady while the contents shrink.
  Rect restArea() const;

  TexturePtr _upState, _downState, _disabledState;
  scene::DisplayObjectPtr _label;
  std::shared_ptr<scene::Sprite> _contents;
  std::shared_ptr<scene::Image> _picture;
  double _disabledAlpha = DEFAULT_DISABLED_ALPHA;
  double _scaleWhenDown = 1;
  TapTracker _tracker;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace platform::ui
