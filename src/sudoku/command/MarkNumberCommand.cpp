/*
 * Writes a number into a cell and into the engine together; applying and taking back share one
 * guarded step.
 */
#include "sudoku/command/MarkNumberCommand.h"

#include <utility>

namespace sudoku::command {

// Reads the number to go back to from the cell, so it must run before the cell changes.
MarkNumberCommand::MarkNumberCommand(std::shared_ptr<view::game::Block> block, int number,
                                     view::game::GameEngine& gameEngine)
    : _block(std::move(block)),
      _number(number),
      _lastNumber(_block ? _block->putNumber : 0),
      _gameEngine(&gameEngine) {}

void MarkNumberCommand::execute() { show(_number); }

void MarkNumberCommand::unexecute() { show(_lastNumber); }

void MarkNumberCommand::show(int number) {
  if (!_block || _block->isFixed) return;
  _block->putNumber = number;
  _block->showNormal();
  _gameEngine->markNumber(_block->indexX, _block->indexY, number);
}

}  // namespace sudoku::command
