#pragma once
// Several commands taken as one step: applied in order, taken back in the reverse order. An
// entry with the pencil marks it removed is one such step.

#include <memory>
#include <vector>

#include "sudoku/command/AbstractCommand.h"

namespace sudoku::command {

class CompositeCommand : public AbstractCommand {
 public:
  explicit CompositeCommand(std::vector<std::unique_ptr<AbstractCommand>> parts) : _parts(std::move(parts)) {}

  void execute() override {
    for (auto& part : _parts) part->execute();
  }
  void unexecute() override {
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) (*it)->unexecute();
  }

  const std::vector<std::unique_ptr<AbstractCommand>>& parts() const { return _parts; }

 private:
  std::vector<std::unique_ptr<AbstractCommand>> _parts;
};

}  // namespace sudoku::command
