#pragma once
// One cell of the board on screen: its face, three frames (number highlight, selection or
// wrong entry, hint), the row-and-column mark, the player's pencil marks, the given number and
// the player's number. The cell takes no touches; the mediator finds the touched cell by its
// position.

#include <array>
#include <memory>
#include <string>

#include "mobile/locale/TLFSprite.h"

#include "platform/anim/Juggler.h"
#include "platform/scene/BitmapText.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "sudoku/model/PencilMarks.h"

namespace sudoku::view::game {

class Block : public platform::scene::Sprite {
 public:
  static constexpr double SCALE_3X3 = 1;
  static constexpr double SCALE_4X4 = 0.57;
  // Cells of this index or more lie outside the 9 x 9 board.
  static constexpr int SIZE_3X3 = 9;
  // How long the hint and wrong-entry signals stay, in seconds of the frame clock.
  static constexpr double SIGNAL_SECONDS = 1;
  static constexpr double FRAME_OFFSET = -6;
  static constexpr double TEXT_MARGIN = 2;
  static constexpr double TEXT_SIZE = 46;
  static constexpr double GIVEN_TEXT_ALPHA = 0.8;
  // Pencil marks: number k at place k - 1, in reading order, of a 3 x 3 grid on the 9 x 9 board
  // and a 4 x 4 grid on the 16 x 16 board. Sizes in design units, so the texts are drawn at the
  // size they are seen at.
  static constexpr std::uint32_t MARK_COLOR = 0x3C5478;
  static constexpr double MARK_MARGIN_3X3 = 4;
  static constexpr double MARK_MARGIN_4X4 = 0.5;
  static constexpr double MARK_SIZE_3X3 = 21;
  static constexpr double MARK_SIZE_4X4 = 11;

  // Builds the layers from the loaded atlas and the registered fonts. `juggler` (the frame
  // clock's) times the hint and wrong-entry signals and must outlive the cell. Make cells with
  // std::make_shared: the signals' delayed calls hold them weakly.
  explicit Block(platform::anim::Juggler& juggler);

  // Places the cell in the puzzle matrices and empties its numbers.
  void initialize(int i, int j);

  void show3x3Mode();
  void show4x4Mode();
  void reset();
  void showNormal();
  void showFixed();
  void showHint();
  void showWrong(int wrongNumber);
  // The wrong-entry frame for the signal's second, over whatever the cell shows (a given cell
  // too): this cell's number is why an entry was refused, or it repeats on a full board.
  void showClash();
  // Shows these pencil marks (only while the cell holds no number; the controller keeps them off
  // filled cells).
  void showMarks(model::PencilMarks::Marks marks);
  model::PencilMarks::Marks marks() const { return _marks; }
  // The side of the grid the marks are laid out in: 3 or 4.
  int marksGrid() const { return _marksGrid; }

  bool selected() const;
  void setSelected(bool on);
  bool numberHighlight() const;
  void setNumberHighlight(bool on);
  bool boardHighlight() const;
  void setBoardHighlight(bool on);

  std::string toString() const;

  // Row and column of the cell in the puzzle matrices.
  int indexX = 0;
  int indexY = 0;
  // The solution number; 0 after a reset.
  int number = 0;
  // The number shown: given, hinted or entered; 0 = empty.
  int putNumber = 0;
  // Given or hinted: the player can neither select nor change the cell.
  bool isFixed = false;

  // The layers, bottom to top.
  const platform::scene::ImagePtr& base() const { return _base; }
  const platform::scene::ImagePtr& greenFrame() const { return _greenFrame; }
  const platform::scene::ImagePtr& redFrame() const { return _redFrame; }
  const platform::scene::ImagePtr& yellowFrame() const { return _yellowFrame; }
  const platform::scene::ImagePtr& redMark() const { return _redMark; }
  const platform::scene::BitmapTextPtr& givenText() const { return _givenText; }
  const platform::scene::BitmapTextPtr& playerText() const { return _playerText; }
  const std::shared_ptr<platform::scene::Sprite>& marksLayer() const { return _marksLayer; }
  // The text of mark `number` (1..16); null until that mark was first shown in this layout.
  mobile::locale::TLFSpritePtr markText(int mark) const;

 private:
  platform::anim::Juggler& _juggler;
  platform::scene::ImagePtr addPicture(const std::string& name, double offset);
  platform::scene::BitmapTextPtr addNumberText(const std::string& fontName, std::uint32_t color, double alpha);
  void hideOverlays();
  void showPlayerNumber();
  void endHintSignal();
  void endWrongSignal();
  // Runs `call` on this cell after the signal time, if the cell still exists then.
  void afterSignal(void (Block::*call)());
  void setMarksGrid(int grid, double cellScale);
  void updateMarksLayer();

  platform::scene::ImagePtr _base, _greenFrame, _redFrame, _yellowFrame, _redMark;
  platform::scene::BitmapTextPtr _givenText, _playerText;
  // The container the cell came from, remembered by the first 9 x 9 layout, so the 16 x 16
  // layout can bring back the cells the 9 x 9 layout detached.
  std::weak_ptr<platform::scene::DisplayObject> _boardLayer;
  bool _boardLayerRemembered = false;
  // Selected by the player; the red frame shows it unless the wrong-entry signal borrows it.
  bool _selected = false;
  std::shared_ptr<platform::scene::Sprite> _marksLayer;
  // Made when a mark is first shown: most cells never hold one.
  std::array<mobile::locale::TLFSpritePtr, model::PencilMarks::SIDE> _markTexts{};
  model::PencilMarks::Marks _marks;
  int _marksGrid = 3;
  // The wrong-entry signal shows its number where the marks are.
  bool _wrongShowing = false;
};

using BlockPtr = std::shared_ptr<Block>;

}  // namespace sudoku::view::game
