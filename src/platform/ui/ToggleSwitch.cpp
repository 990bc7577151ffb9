/*
 * Shows an on/off value with a track, a thumb and optional labels. The value lives in _selected,
 * and showValue brings the pictures, label visibility and thumb position in line with it, so each
 * setter here ends in or passes through that method. setSelected raises "change" for a real
 * change, while setSelectedSilently raises nothing.
 */
#include "platform/ui/ToggleSwitch.h"

#include "platform/anim/Tween.h"
#include "platform/core/Log.h"

namespace platform::ui {

ToggleSwitch::ToggleSwitch(anim::Juggler& juggler, ToggleSwitchSkin skin, bool selected)
    : _juggler(juggler),
      _skin(std::move(skin)),
      _selected(selected),
      _track(std::make_shared<scene::Image>(_skin.onTrack)),
      _thumb(std::make_shared<scene::Image>(_skin.thumb)),
      _tracker(*this) {
  if (!_skin.onTrack || !_skin.thumb) log::warn("ToggleSwitch", "track or thumb picture missing");
  addChild(_track);
  addChild(_thumb);
  const double trackHeight = _skin.onTrack ? _skin.onTrack->height() : 0;
  const double thumbHeight = _skin.thumb ? _skin.thumb->height() : 0;
  // Centres the thumb on the track: heights of 60 and 40 give y 10. A taller thumb gets a negative
  // y and sticks out equally above and below.
  _thumb->setY((trackHeight - thumbHeight) / 2);
  _tracker.onTap([this] { toggle(); });
  showValue(false);
}

double ToggleSwitch::thumbOnX() const {
  const double trackWidth = _skin.onTrack ? _skin.onTrack->width() : 0;
  const double thumbWidth = _skin.thumb ? _skin.thumb->width() : 0;
  return trackWidth - thumbWidth;
}

void ToggleSwitch::setSelected(bool selected, bool animate) {
  if (selected == _selected) return;
  _selected = selected;
  // Shown before the event, so listeners find the switch already updated.
  showValue(animate);
  dispatchEventWith(scene::events::CHANGE);
}

void ToggleSwitch::setSelectedSilently(bool selected) {
  _selected = selected;
  // Runs even for an unchanged value, which cuts a slide short and puts the thumb at its end
  // position.
  showValue(false);
}

void ToggleSwitch::setOnLabel(scene::DisplayObjectPtr label) {
  replaceLabel(_onLabel, std::move(label));
  showValue(false);
}

void ToggleSwitch::setOffLabel(scene::DisplayObjectPtr label) {
  replaceLabel(_offLabel, std::move(label));
  showValue(false);
}

void ToggleSwitch::replaceLabel(scene::DisplayObjectPtr& slot, scene::DisplayObjectPtr label) {
  if (slot) removeChild(slot.get());
  slot = std::move(label);
  // Under the thumb, so the thumb slides over the text.
  if (slot) addChildAt(slot, childIndex(_thumb.get()));
}

void ToggleSwitch::showValue(bool animate) {
  const bool separateOffTrack = _skin.offTrack != nullptr;
  // Without an off picture the on picture serves both values, and only the colour differs.
  _track->setTexture(_selected || !separateOffTrack ? _skin.onTrack : _skin.offTrack);
  _track->setColor(_selected ? _skin.onTrackColor : _skin.offTrackColor);

  const double thumbWidth = _skin.thumb ? _skin.thumb->width() : 0;
  const double trackWidth = _track->texture() ? _track->texture()->width() : 0;
  if (_onLabel) {
    _onLabel->setVisible(_selected);
    // Each label is centred in the stretch its thumb position leaves free. With a track of 100 and
    // a thumb of 40, the on label gets 0 to 60 and the off label 40 to 100.
    placeLabel(_onLabel, 0, thumbOnX());
  }
  if (_offLabel) {
    _offLabel->setVisible(!_selected);
    placeLabel(_offLabel, thumbWidth, trackWidth);
  }

  // A slide in progress ends where the new value puts the thumb, from where it is now.
  auto thumbObject = std::static_pointer_cast<scene::DisplayObject>(_thumb);
  // Needed for the immediate case too, or the old slide would move the thumb away again.
  _juggler.removeTweens(thumbObject);
  const double target = _selected ? thumbOnX() : thumbOffX();
  if (!animate) {
    _thumb->setX(target);
    return;
  }
  auto slide = std::make_shared<anim::Tween>(thumbObject, THUMB_SLIDE_SECONDS, "easeOut");
  slide->animate("x", target);
  _juggler.add(slide);
}

void ToggleSwitch::placeLabel(const scene::DisplayObjectPtr& label, double left, double right) {
  const double trackHeight = _skin.onTrack ? _skin.onTrack->height() : 0;
  const Rect now = label->getBounds(this);
  // Shifts by the measured bounds, wherever the label's origin lies. A label 30 wide between 40
  // and 100 gets its left edge at 55.
  label->setPosition(label->x() + left + (right - left - now.width) / 2 - now.x,
                     label->y() + (trackHeight - now.height) / 2 - now.y);
}

}  // namespace platform::ui
