/*
 * Keeps the added views in order and ignores a repeated pointer, so adding one twice leaves its
 * place among the children unchanged.
 */
#include "sudoku/configuration/ViewManager.h"

#include <algorithm>

namespace sudoku::configuration {

void ViewManager::addView(const platform::scene::DisplayObjectPtr& view) {
  if (std::find(_views.begin(), _views.end(), view) != _views.end()) return;
  _views.push_back(view);
  _root.addChild(view);
}

}  // namespace sudoku::configuration
