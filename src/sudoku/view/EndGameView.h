#pragma once
// The end of a game: the time, the best time, play again and home.

#include <memory>
#include <string>
#include <vector>

#include "mobile/locale/TLFSprite.h"
#include "platform/ui/Button.h"
#include "sudoku/view/BaseView.h"

namespace sudoku::view {

class EndGameView : public BaseView {
 public:
  // Builds every control; the mediator ties them and lays the screen out.
  EndGameView();

  // Both in seconds: the header and the time line show `currentTime`, the best-time line
  // `bestTime`, as two-digit minutes and seconds in each language's own template.
  void updateTime(int currentTime, int bestTime);
  // The subtitle names the mode (3 or 4) and the level (1 to 4) just finished.
  void updateGameMode(int gameMode, int level);

  const platform::ui::ButtonPtr& homeButton() const { return _homeButton; }
  // The two large buttons; each raises "triggered" when tapped.
  const platform::scene::SpritePtr& continueBtn() const { return _continueBtn; }
  const platform::scene::SpritePtr& menuBtn() const { return _menuBtn; }

  const mobile::locale::TLFSpritePtr& timeText() const { return _timeText; }
  const mobile::locale::TLFSpritePtr& titleText() const { return _titleText; }
  const mobile::locale::TLFSpritePtr& subtitleText() const { return _subtitleText; }
  const mobile::locale::TLFSpritePtr& timeLine() const { return _timeLine; }
  const mobile::locale::TLFSpritePtr& bestTimeLine() const { return _bestTimeLine; }
  // The plates the two lines are written on.
  const platform::scene::ImagePtr& timePlate() const { return _timePlate; }
  const platform::scene::ImagePtr& bestTimePlate() const { return _bestTimePlate; }

 private:
  void buildHeader();
  void buildContent();
  void buildFooter();
  void showTimes(const std::string& time, const std::string& best);

  platform::ui::ButtonPtr _homeButton;
  platform::scene::SpritePtr _continueBtn, _menuBtn;
  mobile::locale::TLFSpritePtr _timeText, _titleText, _subtitleText, _timeLine, _bestTimeLine;
  platform::scene::ImagePtr _timePlate, _bestTimePlate;
  // The large buttons are nine-slice faces with a text; these turn their taps into "triggered".
};

}  // namespace sudoku::view
