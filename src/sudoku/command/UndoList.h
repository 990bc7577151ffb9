#pragma once
// The steps of one game (entries, erasing, pencil marks) in the order they were made, with the
// position of the last one still applied: undo steps back, redo forward again, and a new step
// after undos drops the undone ones.

#include <memory>
#include <vector>

#include "sudoku/command/AbstractCommand.h"

namespace sudoku::command {

class UndoList {
 public:
  using Commands = std::vector<std::unique_ptr<AbstractCommand>>;

  // Keeps `command`, already executed, as the last applied one.
  void add(std::unique_ptr<AbstractCommand> command);
  // Unexecutes the last applied command; false when none is applied.
  bool undo();
  // Executes again the first undone command; false when none is undone.
  bool redo();
  void clear();

  bool canUndo() const { return _index > -1; }
  bool canRedo() const { return _index + 1 < static_cast<int>(_commands.size()); }
  const Commands& commands() const { return _commands; }
  // Position of the last applied command; -1 when none is applied.
  int index() const { return _index; }

 private:
  Commands _commands;
  int _index = -1;
};

}  // namespace sudoku::command
