/*
 * Writes the marks from after or before the change to both model and cell.
 */
#include "sudoku/command/PencilMarksCommand.h"

#include <utility>

namespace sudoku::command {

PencilMarksCommand::PencilMarksCommand(model::PencilMarks& marks, int mode, std::vector<Change> changes)
    : _marks(&marks), _mode(mode), _changes(std::move(changes)) {}

void PencilMarksCommand::execute() {
  for (const auto& change : _changes) {
    if (change.cell) apply(*_marks, _mode, *change.cell, change.after);
  }
}

void PencilMarksCommand::unexecute() {
  // Runs forward, like execute, so a cell must be listed once; listed twice, it would end with the
  // second entry's before.
  for (const auto& change : _changes) {
    if (change.cell) apply(*_marks, _mode, *change.cell, change.before);
  }
}

void PencilMarksCommand::apply(model::PencilMarks& model, int mode, view::game::Block& cell,
                               model::PencilMarks::Marks marks) {
  // marks is this call's copy, so the stored change keeps its own for a later undo.
  if (cell.isFixed || cell.putNumber != 0) marks.reset();
  model.set(mode, cell.indexX, cell.indexY, marks);
  cell.showMarks(marks);
}

}  // namespace sudoku::command
