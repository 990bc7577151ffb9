#pragma once
// The base of the undoable actions: a command can be applied and taken back.

namespace sudoku::command {

class AbstractCommand {
 public:
  virtual ~AbstractCommand() = default;
  virtual void execute() {}
  virtual void unexecute() {}
};

}  // namespace sudoku::command
