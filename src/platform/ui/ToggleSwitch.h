#pragma once
// An on/off switch: a track (separate on and off pictures, or one picture tinted per state)
// and a thumb that slides to the right end when on and to the left end when off. A tap flips
// it with the thumb sliding; "change" follows every change of the value, whether a tap or
// setSelected made it. setSelectedSilently is for showing a stored setting without the event.

#include <cstdint>
#include <memory>

#include "platform/anim/Juggler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/Texture.h"
#include "platform/ui/TapTracker.h"

namespace platform::ui {

struct ToggleSwitchSkin {
  std::shared_ptr<scene::Texture> onTrack;
  std::shared_ptr<scene::Texture> offTrack;  // null: the on track tinted with offTrackColor
  std::shared_ptr<scene::Texture> thumb;
  std::uint32_t onTrackColor = 0xFFFFFF;
  std::uint32_t offTrackColor = 0xFFFFFF;
};

class ToggleSwitch : public scene::Sprite {
 public:
  static constexpr double THUMB_SLIDE_SECONDS = 0.15;

  // The juggler runs the thumb's slide and must outlive the switch.
  ToggleSwitch(anim::Juggler& juggler, ToggleSwitchSkin skin, bool selected = false);

  bool isSelected() const { return _selected; }
  // Dispatches "change" when the value differs; `animate` slides the thumb.
  void setSelected(bool selected, bool animate = false);
  // Shows a value without "change" and without the slide.
  void setSelectedSilently(bool selected);
  // What a tap does: the other value, sliding, with "change".
  void toggle() { setSelected(!_selected, true); }

  // Texts (or any objects) centred in the free part of the track in each state.
  void setOnLabel(scene::DisplayObjectPtr label);
  void setOffLabel(scene::DisplayObjectPtr label);

  bool isEnabled() const { return _tracker.isEnabled(); }
  void setEnabled(bool enabled) { _tracker.setEnabled(enabled); }

  const std::shared_ptr<scene::Image>& thumb() const { return _thumb; }
  const std::shared_ptr<scene::Image>& track() const { return _track; }
  double thumbOnX() const;
  double thumbOffX() const { return 0; }

 private:
  void showValue(bool animate);
  void placeLabel(const scene::DisplayObjectPtr& label, double left, double right);
  void replaceLabel(scene::DisplayObjectPtr& slot, scene::DisplayObjectPtr label);

  anim::Juggler& _juggler;
  ToggleSwitchSkin _skin;
  bool _selected;
  std::shared_ptr<scene::Image> _track;
  std::shared_ptr<scene::Image> _thumb;
  scene::DisplayObjectPtr _onLabel, _offLabel;
  TapTracker _tracker;
};

using ToggleSwitchPtr = std::shared_ptr<ToggleSwitch>;

}  // namespace platform::ui
