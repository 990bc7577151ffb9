#include "sudoku/view/ToggleButton.h"

namespace sudoku::view {

ToggleButton::ToggleButton(std::shared_ptr<platform::scene::Texture> on, std::shared_ptr<platform::scene::Texture> off)
    : platform::ui::Button(on, on), _on(std::move(on)), _off(std::move(off)) {
  addEventListener(platform::scene::events::TRIGGERED, [this](platform::scene::Event&) { toggle(); });
}

void ToggleButton::setIsOn(bool on) {
  _isOn = on;
  // The pressed look is the same picture: a toggle shows only its state.
  setUpState(on ? _on : _off);
  setDownState(on ? _on : _off);
}

void ToggleButton::toggle() {
  setIsOn(!_isOn);
  dispatchEventWith(platform::scene::events::CHANGE);
}

}  // namespace sudoku::view
