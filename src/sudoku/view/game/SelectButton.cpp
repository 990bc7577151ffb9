/*
 * Puts a nine-slice face and a centred number label on one sprite and switches its looks.
 * Selection changes only the face's alpha, while disabling fades the whole sprite and stops
 * touches on the face.
 */
#include "sudoku/view/game/SelectButton.h"

#include <string>

#include "sudoku/view/BaseView.h"

namespace sudoku::view::game {

namespace scene = platform::scene;

namespace {
constexpr const char* kFace = "Inicial_Bt9slices";
constexpr platform::Rect kFaceGrid{10, 10, 10, 10};
// The parts of a nine-slice face sit just under full opacity, as every nine-slice button has.
constexpr double kFacePartAlpha = 0.99999;
// White leaves the font's own colours untouched.
constexpr std::uint32_t kOwnColours = 0xFFFFFF;
}  // namespace

SelectButton::SelectButton() {
  _image = std::make_shared<scene::Scale9Image>(BaseView::gameTexture(kFace), kFaceGrid);
  _image->setColor(BaseView::TINT);
  _image->setSize(WIDTH, HEIGHT);
  _image->setPartAlpha(kFacePartAlpha);
  addChild(_image);

  _label = std::make_shared<scene::BitmapText>(WIDTH, HEIGHT, "", "BoardNumbers", TEXT_SIZE, kOwnColours);
  _label->setHAlign(scene::HAlign::Center);
  _label->setVAlign(scene::VAlign::Center);
  // The label covers the whole face, so it has to let touches through to the image below, where
  // they are listened for.
  _label->setTouchable(false);
  addChild(_label);
}

void SelectButton::initialize(double x, double y, int buttonNumber) {
  setPosition(x, y);
  number = buttonNumber;
  _image->setTouchable(true);
  _label->setText(std::to_string(buttonNumber));
  unselect();
}

void SelectButton::select() { _image->setAlpha(SELECTED_ALPHA); }

void SelectButton::unselect() { _image->setAlpha(1); }

void SelectButton::disabled() {
  // Puts the face back to full alpha, so that a selection's 0.6 is not left on top of the sprite's
  // 0.1.
  unselect();
  setAlpha(DISABLED_ALPHA);
  _image->setTouchable(false);
}

void SelectButton::enabled() {
  unselect();
  setAlpha(1);
  _image->setTouchable(true);
}

}  // namespace sudoku::view::game
