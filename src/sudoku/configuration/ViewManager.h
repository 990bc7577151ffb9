#pragma once
// Attaches screens to the root: each screen once, as the topmost child.

#include <memory>
#include <vector>

#include "platform/scene/DisplayObjectContainer.h"

namespace sudoku::configuration {

class ViewManager {
 public:
  explicit ViewManager(platform::scene::DisplayObjectContainer& root) : _root(root) {}

  void addView(const platform::scene::DisplayObjectPtr& view);
  const std::vector<platform::scene::DisplayObjectPtr>& views() const { return _views; }

 private:
  platform::scene::DisplayObjectContainer& _root;
  std::vector<platform::scene::DisplayObjectPtr> _views;
};

}  // namespace sudoku::configuration
