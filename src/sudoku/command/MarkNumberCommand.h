#pragma once
// The change of one cell: the number written into it (0 erases), kept together with the number
// the cell showed before, so the change can be taken back. The engine mirrors the cell.

#include <memory>

#include "sudoku/command/AbstractCommand.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/GameEngine.h"

namespace sudoku::command {

class MarkNumberCommand : public AbstractCommand {
 public:
  // The engine must outlive the command.
  MarkNumberCommand(std::shared_ptr<view::game::Block> block, int number, view::game::GameEngine& gameEngine);

  // Both leave a given or hinted cell alone: a hint placed after the command was made must not
  // be overwritten by taking the command back or applying it again.
  void execute() override;
  void unexecute() override;

  const std::shared_ptr<view::game::Block>& block() const { return _block; }
  int number() const { return _number; }
  int lastNumber() const { return _lastNumber; }

 private:
  void show(int number);

  std::shared_ptr<view::game::Block> _block;
  int _number;
  int _lastNumber;
  view::game::GameEngine* _gameEngine;
};

}  // namespace sudoku::command
