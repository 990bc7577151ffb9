/*
 * A button whose setters and touch tracker store state and then call refresh, which derives
 * picture, alpha, scale and label position from it. A tap dispatches TRIGGERED. Picture and label
 * share an inner sprite, so the pressed scale leaves the button's own transform alone.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform::ui {

Button::Button(TexturePtr upState, TexturePtr downState, scene::DisplayObjectPtr label)
    : _upState(std::move(upState)),
      _downState(std::move(downState)),
      _contents(std::make_shared<scene::Sprite>()),
      _picture(std::make_shared<scene::Image>(_upState)),
      _tracker(*this) {
  if (!_upState) log::warn("Button", "no up-state picture; the button is empty");
  _contents->addChild(_picture);
  addChild(_contents);
  // The area is that of the unscaled picture, so shrinking while pressed does not move the touch
  // edges.
  _tracker.setArea([this] { return restArea(); });
  _tracker.onPressedChange([this](bool) { refresh(); });
  _tracker.onTap([this] { dispatchEventWith(scene::events::TRIGGERED, true); });
  setLabel(std::move(label));
}

void Button::setUpState(TexturePtr texture) {
  _upState = std::move(texture);
  refresh();
}

void Button::setDownState(TexturePtr texture) {
  _downState = std::move(texture);
  refresh();
}

void Button::setDisabledState(TexturePtr texture) {
  _disabledState = std::move(texture);
  refresh();
}

void Button::setLabel(scene::DisplayObjectPtr label) {
  if (_label) _contents->removeChild(_label.get());
  _label = std::move(label);
  if (_label) {
    _contents->addChild(_label);
    placeLabel();
  }
}

void Button::setEnabled(bool enabled) {
  _tracker.setEnabled(enabled);
  refresh();
}

void Button::setDisabledAlpha(double alpha) {
  _disabledAlpha = std::clamp(alpha, 0.0, 1.0);
  refresh();
}

void Button::setScaleWhenDown(double scale) {
  // Zero, negative values and NaN all fall back to 1, meaning no change of size.
  _scaleWhenDown = scale > 0 ? scale : 1;
  refresh();
}

Rect Button::restArea() const {
  const TexturePtr& shown = _picture->texture();
  if (!shown) return {};
  return {0, 0, shown->width(), shown->height()};
}

void Button::refresh() {
  const bool enabled = isEnabled();
  const bool down = enabled && isPressed();
  TexturePtr shown = _upState;
  if (!enabled && _disabledState) shown = _disabledState;
  if (down && _downState) shown = _downState;
  if (_picture->texture() != shown) _picture->setTexture(shown);

  // Dimming only stands in for a missing disabled picture; with one set, it is shown at full
  // alpha.
  _contents->setAlpha(!enabled && !_disabledState ? _disabledAlpha : 1.0);
  const double scale = down ? _scaleWhenDown : 1.0;
  const Rect area = restArea();
  _contents->setScale(scale);
  // Keeps the scaled contents centred: a width of 100 at scale 0.9 shifts them right by 5.
  _contents->setPosition(area.width * (1 - scale) / 2, area.height * (1 - scale) / 2);
  placeLabel();
}

void Button::placeLabel() {
  if (!_label) return;
  const Rect area = restArea();
  // Measured in the coordinates of the contents, so the pressed scale does not disturb the
  // centring. Subtracting the current offset allows for labels whose bounds do not start at their
  // position.
  const Rect now = _label->getBounds(_contents.get());
  _label->setPosition(_label->x() + (area.width - now.width) / 2 - now.x,
                      _label->y() + (area.height - now.height) / 2 - now.y);
}

}  // namespace platform::ui
