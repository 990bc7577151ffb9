/*
 * Keeps the applied commands up to _index and the undone ones behind it.
 */
#include "sudoku/command/UndoList.h"

namespace sudoku::command {

void UndoList::add(std::unique_ptr<AbstractCommand> command) {
  while (canRedo()) _commands.pop_back();
  _commands.push_back(std::move(command));
  // With three commands and _index 0, two are dropped and the new one becomes the last, at 1.
  _index = static_cast<int>(_commands.size()) - 1;
}

bool UndoList::undo() {
  if (!canUndo()) return false;
  auto& command = *_commands[static_cast<std::size_t>(_index)];
  --_index;
  command.unexecute();
  return true;
}

bool UndoList::redo() {
  if (!canRedo()) return false;
  ++_index;
  _commands[static_cast<std::size_t>(_index)]->execute();
  return true;
}

void UndoList::clear() {
  _commands.clear();
  _index = -1;
}

}  // namespace sudoku::command
