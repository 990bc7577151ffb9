#pragma once
// A change of the pencil marks of some cells: each cell's marks before and after, so the change
// can be taken back. The marks model of the game mirrors the cells.

#include <memory>
#include <vector>

#include "sudoku/command/AbstractCommand.h"
#include "sudoku/model/PencilMarks.h"
#include "sudoku/view/game/Block.h"

namespace sudoku::command {

class PencilMarksCommand : public AbstractCommand {
 public:
  struct Change {
    std::shared_ptr<view::game::Block> cell;
    model::PencilMarks::Marks before;
    model::PencilMarks::Marks after;
  };

  // `marks` must outlive the command; `mode` names the board in it.
  PencilMarksCommand(model::PencilMarks& marks, int mode, std::vector<Change> changes);

  // A cell that holds a number by then (a hint placed after the command was made) takes no
  // marks: both only ever clear its marks.
  void execute() override;
  void unexecute() override;

  const std::vector<Change>& changes() const { return _changes; }

  // Writes `marks` into the model and onto the cell, under the rule above.
  static void apply(model::PencilMarks& model, int mode, view::game::Block& cell, model::PencilMarks::Marks marks);

 private:
  model::PencilMarks* _marks;
  int _mode;
  std::vector<Change> _changes;
};

}  // namespace sudoku::command
