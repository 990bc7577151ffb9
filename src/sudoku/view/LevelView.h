#pragma once
// The level choice: the back button and the logo in the header, the board pictures with the
// chosen mode's name on the left, the four level buttons stacked on the right, and the sound
// switch and the settings button in the bottom row. The level buttons are touch areas that
// the mediator watches for the end of a touch.

#include <array>
#include <memory>

#include "mobile/locale/TLFSprite.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/ui/Button.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/ToggleButton.h"

namespace sudoku::view {

class LevelView : public BaseView {
 public:
  static constexpr int LEVEL_COUNT = 4;
  static constexpr double BOARD_SIDE = 240;

  // Builds every control with the texts of the current language; the mode label reads
  // "Classic" until a mode is shown.
  LevelView();

  // Set the mode label to the mode's name; nothing else changes with the mode.
  void showBoard3x3();
  void showBoard4x4();

  const platform::ui::ButtonPtr& backBtn() const { return _backBtn; }
  // Level n (1 to 4).
  const std::shared_ptr<platform::scene::Sprite>& levelBtn(int n) const;
  const std::shared_ptr<platform::scene::Sprite>& level1Btn() const { return levelBtn(1); }
  const std::shared_ptr<platform::scene::Sprite>& level2Btn() const { return levelBtn(2); }
  const std::shared_ptr<platform::scene::Sprite>& level3Btn() const { return levelBtn(3); }
  const std::shared_ptr<platform::scene::Sprite>& level4Btn() const { return levelBtn(4); }
  const std::shared_ptr<ToggleButton>& soundConfig() const { return _soundConfig; }
  const platform::ui::ButtonPtr& configButton() const { return _configButton; }
  const platform::scene::ImagePtr& logo() const { return _logo; }
  const platform::scene::ImagePtr& board3x3() const { return _board3x3; }
  const platform::scene::ImagePtr& board4x4() const { return _board4x4; }
  const mobile::locale::TLFSpritePtr& modeLabel() const { return _modeLabel; }
  // The plate the mode label is written on.
  const platform::scene::ImagePtr& modePlate() const { return _modePlate; }
  const platform::scene::DisplayObjectPtr& subtitle() const { return _subtitle; }

 private:
  void buildHeader();
  void buildContent();
  void buildFooter();
  std::shared_ptr<platform::scene::Sprite> levelButton(int n, double y);

  platform::ui::ButtonPtr _backBtn, _configButton;
  platform::scene::ImagePtr _logo, _board3x3, _board4x4, _modePlate;
  mobile::locale::TLFSpritePtr _modeLabel;
  platform::scene::DisplayObjectPtr _subtitle;
  std::array<std::shared_ptr<platform::scene::Sprite>, LEVEL_COUNT> _levelBtns;
  std::shared_ptr<ToggleButton> _soundConfig;
};

}  // namespace sudoku::view
