#pragma once
// A two-state picture button: each tap flips it between its on and off pictures and raises
// "change".

#include <memory>

#include "platform/ui/Button.h"

namespace sudoku::view {

class ToggleButton : public platform::ui::Button {
 public:
  ToggleButton(std::shared_ptr<platform::scene::Texture> on, std::shared_ptr<platform::scene::Texture> off);

  bool isOn() const { return _isOn; }
  void setIsOn(bool on);
  void toggle();

 private:
  std::shared_ptr<platform::scene::Texture> _on, _off;
  bool _isOn = true;
};

}  // namespace sudoku::view
