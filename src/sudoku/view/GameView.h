#pragma once
// The game screen: the board of either mode with its 16 x 16 cells, the number buttons, the
// header with clock and buttons, the footer with eraser, hint and pencil, the loading animation
// shown while a puzzle is generated, and the pause cover shown after going to the background.
//
// The view and its cells animate on the frame clock's juggler given at construction, which
// must outlive the view.

#include <array>
#include <functional>
#include <memory>

#include "mobile/locale/TLFSprite.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/MovieClip.h"
#include "platform/scene/BitmapText.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/ui/Button.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/SelectButton.h"

namespace sudoku::view {

class GameView : public BaseView {
 public:
  // Cell pitch of the 9 x 9 and of the 16 x 16 layout.
  static constexpr double p3x3 = 69;
  static constexpr double p4x4 = 39;
  static constexpr int SIDE = 16;
  static constexpr double WAITING_ALPHA = 0.1;
  static constexpr double DISABLED_CHILD_ALPHA = 0.4;
  static constexpr double BOARD_FADE_SECONDS = 0.5;
  static constexpr double CELL_FADE_SECONDS = 0.03;
  static constexpr double CELL_FADE_STEP = 0.004;
  static constexpr double LOADING_FPS = 3;
  static constexpr const char* FONT_NAME = "Bitstream Cyberbit";
  // The pencil tool: a picture and its name on a paper button in the footer, right-aligned with
  // the eraser and hint column, below the hint. The footer grows by its height, and the board
  // takes the room that is left above it, as with any footer.
  static constexpr double PENCIL_W = 170;
  static constexpr double PENCIL_H = 48;
  static constexpr double PENCIL_Y = 140;
  static constexpr std::uint32_t PENCIL_LIT = 0xFFE7A0;
  static constexpr std::uint32_t PENCIL_INK = 0x2F3B4C;

  // The board's unzoomed scale: 1, or 0.92 once a view was made on an iPad.
  static double BOARD_BASE_SCALE;

  using SelectButtons = std::array<game::SelectButtonPtr, SIDE>;

  explicit GameView(platform::anim::Juggler& juggler);
  ~GameView() override;

  void showBoard3x3();
  void showBoard4x4();
  void showWaiting();
  void showGame();
  void hideGame();
  // The board fades in and the cells one after another; `onComplete` runs when the last is in.
  void introAnimation(std::function<void()> onComplete);
  // Shows a number of seconds on the clock, as minutes ":" seconds.
  void setCurrentTime(int seconds);
  void updateHint(int hints);
  // The pencil tool's look: lit while pencil marks are entered instead of numbers.
  void setPencilOn(bool on);
  bool pencilOn() const { return _pencilOn; }
  void disableChild(platform::scene::DisplayObject& control);
  void enableChild(platform::scene::DisplayObject& control);
  // Makes room for the advertising banner below the footer.
  void readjustForNewBannerSettings();
  void resizeMe() override;
  // Keeps the zoom step and the pan of the 16 x 16 board, in bounds, with the zoom buttons
  // matching.
  void relayout() override;
  void dispose() override;

  // The text the clock shows for `seconds`.
  static std::string clockText(int seconds);

  const events::Blocks& blocks() const { return _blocks; }
  const SelectButtons& selectButtons() const { return _selectButtons; }
  const std::shared_ptr<platform::scene::Sprite>& board() const { return _gameHolder; }
  const std::shared_ptr<platform::scene::Sprite>& gameHolder() const { return _gameHolder; }
  const std::shared_ptr<platform::scene::Sprite>& blocksHolder() const { return _blocksHolder; }
  const std::shared_ptr<platform::scene::Sprite>& boardClip() const { return _boardClip; }
  const platform::Rect& boardBounds() const { return _boardBounds; }
  const platform::ui::ButtonPtr& hintButton() const { return _hintButton; }
  const platform::ui::ButtonPtr& pauseButton() const { return _pauseButton; }
  const platform::ui::ButtonPtr& eraseButton() const { return _eraseButton; }
  const platform::ui::ButtonPtr& undoButton() const { return _undoButton; }
  const platform::ui::ButtonPtr& homeButton() const { return _homeButton; }
  const platform::ui::ButtonPtr& zoomInButton() const { return _zoomInButton; }
  const platform::ui::ButtonPtr& zoomOutButton() const { return _zoomOutButton; }
  const std::shared_ptr<platform::scene::Sprite>& pContrinueBtn() const { return _continueButton; }
  const std::shared_ptr<platform::scene::Sprite>& pauseCover() const { return _pauseCover; }
  const std::shared_ptr<platform::scene::Sprite>& pencilButton() const { return _pencilButton; }
  const platform::scene::ImagePtr& pencilPicture() const { return _pencilPicture; }
  const platform::scene::Scale9ImagePtr& pencilBackground() const { return _pencilBackground; }
  const mobile::locale::TLFSpritePtr& pencilLabel() const { return _pencilLabel; }
  const platform::anim::MovieClipPtr& loadingAnimation() const { return _loading; }
  const mobile::locale::TLFSpritePtr& clock() const { return _clock; }
  const platform::scene::BitmapTextPtr& hintsCounter() const { return _hintsCounter; }
  const platform::scene::ImagePtr& boardImage3x3() const { return _board3x3; }
  const platform::scene::ImagePtr& boardImage4x4() const { return _board4x4; }
  // The grid side of the layout shown last: 9 or 16.
  int side() const { return _side; }

 private:
  void buildBoard();
  void buildCells();
  void buildNumberButtons();
  void buildFooterButtons();
  void buildHeader();
  void buildLoading();
  void buildPauseCover();
  void buildPencil();
  void layoutBoard(int blockSide, double pitch);
  void setControlsTouchable(bool on);
  void stopAnimations();
  std::shared_ptr<mobile::locale::TLFSprite> plainText(double w, double h, const std::string& text, double size,
                                                       std::uint32_t color);

  platform::anim::Juggler& _juggler;
  int _side = 9;
  platform::Rect _boardBounds;
  std::shared_ptr<platform::scene::Sprite> _boardClip, _gameHolder, _blocksHolder;
  platform::scene::ImagePtr _board3x3, _board4x4;
  events::Blocks _blocks;
  SelectButtons _selectButtons;
  platform::scene::Scale9ImagePtr _eraseBackground, _hintBackground;
  platform::ui::ButtonPtr _eraseButton, _hintButton;
  platform::scene::BitmapTextPtr _hintsCounter;
  platform::scene::ImagePtr _headerBackground;
  mobile::locale::TLFSpritePtr _clock;
  platform::ui::ButtonPtr _zoomInButton, _zoomOutButton, _pauseButton, _undoButton, _homeButton;
  platform::anim::MovieClipPtr _loading;
  mobile::locale::TLFSpritePtr _loadingText;
  std::shared_ptr<platform::scene::Sprite> _pauseCover, _continueButton;
  std::shared_ptr<platform::scene::Sprite> _pencilButton;
  platform::scene::Scale9ImagePtr _pencilBackground;
  platform::scene::ImagePtr _pencilPicture;
  mobile::locale::TLFSpritePtr _pencilLabel;
  bool _pencilOn = false;
};

using GameViewPtr = std::shared_ptr<GameView>;

}  // namespace sudoku::view
