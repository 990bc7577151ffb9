#pragma once
// The pause pop-up: the time so far, continue, settings and home.

#include <memory>
#include <string>
#include <vector>

#include "mobile/locale/TLFSprite.h"
#include "platform/ui/Button.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/ToggleButton.h"

namespace sudoku::view {

class PauseGameView : public BaseView {
 public:
  // Builds every control; the mediator ties them and lays the screen out.
  PauseGameView();

  // Shows `currentTime` seconds as minutes:seconds, each at least two digits.
  void updateTime(int currentTime);

  // Header: resume and home.
  const platform::ui::ButtonPtr& pauseButton() const { return _pauseButton; }
  const platform::ui::ButtonPtr& homeButton() const { return _homeButton; }
  // The two large buttons; each raises "triggered" when tapped.
  const platform::scene::SpritePtr& continueBtn() const { return _continueBtn; }
  const platform::scene::SpritePtr& menuBtn() const { return _menuBtn; }
  const std::shared_ptr<ToggleButton>& soundConfig() const { return _soundConfig; }
  const platform::ui::ButtonPtr& configButton() const { return _configButton; }

  const mobile::locale::TLFSpritePtr& timeText() const { return _timeText; }
  const mobile::locale::TLFSpritePtr& titleText() const { return _titleText; }

 private:
  void buildHeader();
  void buildContent();
  void buildFooter();

  platform::ui::ButtonPtr _pauseButton, _homeButton, _configButton;
  platform::scene::SpritePtr _continueBtn, _menuBtn;
  std::shared_ptr<ToggleButton> _soundConfig;
  mobile::locale::TLFSpritePtr _timeText, _titleText;
  // The large buttons are nine-slice faces with a text; these turn their taps into "triggered".
};

}  // namespace sudoku::view
