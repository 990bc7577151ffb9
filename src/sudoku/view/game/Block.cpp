/*
 * Draws one board cell as a stack of pictures and texts that the constructor builds once and later
 * calls show, hide or rescale. The display methods read number, putNumber and isFixed when called,
 * so these fields must be set first; changing one alone redraws nothing. Hint and wrong-entry
 * signals change the look at once and leave a delayed call on the juggler, which works out the
 * lasting look from the fields as they stand by then. Pencil marks live in their own layer, whose
 * visibility is recomputed after changes of state.
 */
#include "sudoku/view/game/Block.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "sudoku/view/BaseView.h"

namespace sudoku::view::game {

namespace scene = platform::scene;

namespace {
constexpr std::uint32_t kBlack = 0x000000;
// White leaves the font's own colours untouched.
constexpr std::uint32_t kOwnColours = 0xFFFFFF;
}  // namespace

// The order of the add calls is the stacking order, and _base must come first because
// addNumberText measures it.
Block::Block(platform::anim::Juggler& juggler) : _juggler(juggler) {
  _base = addPicture("Ingame_BoardCell", 0);
  _greenFrame = addPicture("Ingame_BoardCell_HighlightGreen", FRAME_OFFSET);
  _redFrame = addPicture("Ingame_BoardCell_HighlightRed", FRAME_OFFSET);
  _yellowFrame = addPicture("Ingame_BoardCell_HighlightYellow", FRAME_OFFSET);
  _redMark = addPicture("Ingame_BoardCell_Red", 0);
  _marksLayer = std::make_shared<scene::Sprite>();
  _marksLayer->setTouchable(false);
  _marksLayer->setVisible(false);
  addChild(_marksLayer);
  _givenText = addNumberText("BoardNumbers", kBlack, GIVEN_TEXT_ALPHA);
  _playerText = addNumberText("UserNumbers", kOwnColours, 1);
  hideOverlays();
  _givenText->setVisible(false);
  _playerText->setVisible(false);
  setTouchable(false);
}

scene::ImagePtr Block::addPicture(const std::string& name, double offset) {
  auto image = std::make_shared<scene::Image>(BaseView::gameTexture(name));
  image->setColor(BaseView::TINT);
  image->setTouchable(false);
  image->setPosition(offset, offset);
  addChild(image);
  return image;
}

// The box is the face less TEXT_MARGIN on both sides, so a face 60 wide would give 56; the "0" is
// only a placeholder until a number is set.
scene::BitmapTextPtr Block::addNumberText(const std::string& fontName, std::uint32_t color, double alpha) {
  const double boxWidth = std::max(0.0, _base->width() - 2 * TEXT_MARGIN);
  const double boxHeight = std::max(0.0, _base->height() - 2 * TEXT_MARGIN);
  auto text = std::make_shared<scene::BitmapText>(boxWidth, boxHeight, "0", fontName, TEXT_SIZE, color);
  text->setHAlign(scene::HAlign::Center);
  text->setVAlign(scene::VAlign::Center);
  text->setAutoScale(true);
  text->setTouchable(false);
  text->setAlpha(alpha);
  text->setPosition(TEXT_MARGIN, TEXT_MARGIN);
  addChild(text);
  return text;
}

void Block::initialize(int i, int j) {
  indexX = i;
  indexY = j;
  number = 0;
  putNumber = 0;
  setTouchable(false);
}

void Block::show3x3Mode() {
  setScale(SCALE_3X3);
  setMarksGrid(3, SCALE_3X3);
  // The parent has to be noted before removeFromParent below, since a detached cell can no longer
  // tell where it belongs.
  if (!_boardLayerRemembered && parent()) {
    _boardLayer = parent()->weak_from_this();
    _boardLayerRemembered = true;
  }
  const bool onBoard = indexX < SIZE_3X3 && indexY < SIZE_3X3;
  setVisible(onBoard);
  if (!onBoard) removeFromParent();
}

void Block::show4x4Mode() {
  setScale(SCALE_4X4);
  setMarksGrid(4, SCALE_4X4);
  setVisible(true);
  // The layer is held weakly: if it is gone or was never remembered, the cell is only rescaled and
  // shown.
  auto layer = std::dynamic_pointer_cast<scene::DisplayObjectContainer>(_boardLayer.lock());
  if (layer) layer->addChild(shared_from_this());
}

void Block::reset() {
  number = 0;
  putNumber = 0;
  isFixed = false;
  hideOverlays();
  _givenText->setVisible(false);
  _playerText->setVisible(false);
  _playerText->setText("0");
  _wrongShowing = false;
  showMarks({});
}

// Also drops the selection, but leaves the yellow frame to the hint signal.
void Block::showNormal() {
  _playerText->setColor(kOwnColours);
  showPlayerNumber();
  _redMark->setVisible(false);
  _redFrame->setVisible(false);
  _selected = false;
  _greenFrame->setVisible(false);
  updateMarksLayer();
}

// Prints the solution number, not putNumber; the marks give way only if isFixed or putNumber is
// already set.
void Block::showFixed() {
  _givenText->setText(std::to_string(number));
  _givenText->setVisible(true);
  _playerText->setVisible(false);
  updateMarksLayer();
}

void Block::showHint() {
  _yellowFrame->setVisible(true);
  afterSignal(&Block::endHintSignal);
}

// The wrong number is never stored in putNumber, which is how the end of the signal can restore
// the cell: with putNumber 0, showWrong(7) shows 7 for a second, then the text hides and the marks
// return.
void Block::showWrong(int wrongNumber) {
  if (isFixed) return;
  _playerText->setText(std::to_string(wrongNumber));
  _playerText->setVisible(true);
  _redFrame->setVisible(true);
  _wrongShowing = true;
  updateMarksLayer();
  afterSignal(&Block::endWrongSignal);
}

void Block::showClash() {
  _redFrame->setVisible(true);
  afterSignal(&Block::endWrongSignal);
}

void Block::endHintSignal() { _yellowFrame->setVisible(false); }

void Block::endWrongSignal() {
  // The red frame is also the selection: a cell selected again during the signal keeps it.
  _redFrame->setVisible(_selected);
  showPlayerNumber();
  // A hint may have filled the cell while the signal ran: it then shows the given text only.
  if (isFixed) _playerText->setVisible(false);
  // Must be cleared before updateMarksLayer, which keeps the marks hidden while it is set.
  _wrongShowing = false;
  updateMarksLayer();
}

// Pencil marks.

void Block::showMarks(model::PencilMarks::Marks marks) {
  // Kept so that setMarksGrid can lay the same marks out again in another grid.
  _marks = marks;
  const int places = _marksGrid * _marksGrid;
  for (int k = 0; k < model::PencilMarks::SIDE; ++k) {
    const bool on = k < places && marks.test(static_cast<std::size_t>(k));
    auto& text = _markTexts[static_cast<std::size_t>(k)];
    if (!on) {
      if (text) text->setVisible(false);
      continue;
    }
    if (!text) {
      // The layer is in design units (see setMarksGrid): the cell's face at its scale.
      const double cellSide = _base->width() * (_marksGrid == 4 ? SCALE_4X4 : SCALE_3X3);
      const double margin = _marksGrid == 4 ? MARK_MARGIN_4X4 : MARK_MARGIN_3X3;
      // With a face 100 wide on the 4 x 4 grid, cellSide is 57, and (57 - 1) / 4 gives boxes of
      // 14.
      const double box = std::max(1.0, (cellSide - 2 * margin) / _marksGrid);
      mobile::locale::TextFormat format;
      format.color = MARK_COLOR;
      format.fontSize = _marksGrid == 4 ? MARK_SIZE_4X4 : MARK_SIZE_3X3;
      // Strokes of a few pixels stay readable on the small 16 x 16 cells.
      format.bold = _marksGrid == 4;
      text = mobile::locale::TLFSprite::fromPlainText(std::to_string(k + 1), format, box, box);
      text->setHAlign("center");
      text->setVAlign("center");
      text->setTouchable(false);
      // Mark 6 has k = 5, so on the 3 x 3 grid it goes to column 2, row 1, both counted from 0.
      text->setPosition(margin + (k % _marksGrid) * box, margin + static_cast<double>(k / _marksGrid) * box);
      _marksLayer->addChild(text);
      // A line of text is taller than its glyphs: the outer rows are kept on the cell's face.
      const auto drawn = text->getBounds(_marksLayer.get());
      // Shifts the text by the distance it overhangs: drawn.x of -3 clamps to 0 and moves it 3
      // right. A text wider than the cell is aligned to the left edge.
      text->setX(text->x() + std::clamp(drawn.x, 0.0, std::max(0.0, cellSide - drawn.width)) - drawn.x);
      text->setY(text->y() + std::clamp(drawn.y, 0.0, std::max(0.0, cellSide - drawn.height)) - drawn.y);
    }
    text->setVisible(true);
  }
  updateMarksLayer();
}

mobile::locale::TLFSpritePtr Block::markText(int mark) const {
  if (mark < 1 || mark > model::PencilMarks::SIDE) return nullptr;
  return _markTexts[static_cast<std::size_t>(mark - 1)];
}

void Block::setMarksGrid(int grid, double cellScale) {
  // Undoing the cell's scale lets each mark be drawn at the size it is seen at.
  _marksLayer->setScale(1 / cellScale);
  // Existing texts are kept when the grid is unchanged; otherwise their box and font size no
  // longer fit, so they are dropped and remade by showMarks.
  if (grid == _marksGrid) return;
  _marksGrid = grid;
  _marksLayer->removeChildren();
  _markTexts = {};
  showMarks(_marks);
}

void Block::updateMarksLayer() {
  _marksLayer->setVisible(_marks.any() && putNumber == 0 && !isFixed && !_wrongShowing);
}

void Block::showPlayerNumber() {
  if (putNumber != 0) _playerText->setText(std::to_string(putNumber));
  _playerText->setVisible(putNumber != 0);
}

// The weak pointer keeps a pending call from prolonging the cell's life; the cast holds because
// the pointer was taken from this Block.
void Block::afterSignal(void (Block::*call)()) {
  std::weak_ptr<scene::DisplayObject> self = weak_from_this();
  _juggler.delayCall(SIGNAL_SECONDS, [self, call] {
    if (auto cell = self.lock()) (static_cast<Block*>(cell.get())->*call)();
  });
}

void Block::hideOverlays() {
  _greenFrame->setVisible(false);
  _redFrame->setVisible(false);
  _selected = false;
  _yellowFrame->setVisible(false);
  _redMark->setVisible(false);
}

bool Block::selected() const { return _selected; }
// The flag is kept apart from the frame because a signal also lights the frame, so its visibility
// alone does not prove a selection.
void Block::setSelected(bool on) {
  _selected = on;
  _redFrame->setVisible(on);
}
bool Block::numberHighlight() const { return _greenFrame->visible(); }
void Block::setNumberHighlight(bool on) { _greenFrame->setVisible(on); }
bool Block::boardHighlight() const { return _redMark->visible(); }
void Block::setBoardHighlight(bool on) { _redMark->setVisible(on); }

std::string Block::toString() const { return std::to_string(number); }

}  // namespace sudoku::view::game
