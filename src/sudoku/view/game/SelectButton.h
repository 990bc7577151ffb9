#pragma once
// One number button below the board: a nine-slice face with the number on it. It handles no
// touches itself; the mediator listens to touches on its image, which a disabled button makes
// untouchable.

#include <memory>

#include "platform/scene/BitmapText.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"

namespace sudoku::view::game {

class SelectButton : public platform::scene::Sprite {
 public:
  static constexpr double WIDTH = 58;
  static constexpr double HEIGHT = 64;
  static constexpr double TEXT_SIZE = 42;
  static constexpr double SELECTED_ALPHA = 0.6;
  static constexpr double DISABLED_ALPHA = 0.1;

  // Builds the face and the text from the loaded atlas and the registered fonts.
  SelectButton();

  void initialize(double x, double y, int buttonNumber);
  void select();
  void unselect();
  void disabled();
  void enabled();

  // The number the button enters, 1 to 16.
  int number = 0;

  const platform::scene::Scale9ImagePtr& image() const { return _image; }
  const platform::scene::BitmapTextPtr& label() const { return _label; }

 private:
  platform::scene::Scale9ImagePtr _image;
  platform::scene::BitmapTextPtr _label;
};

using SelectButtonPtr = std::shared_ptr<SelectButton>;

}  // namespace sudoku::view::game
