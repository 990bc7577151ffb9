#pragma once
// What a grouped list shows: groups in order, each with an optional header and its items.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/DisplayObject.h"

namespace platform::ui {

struct ListItem {
  std::string label;
  int value = 0;                      // the caller's own tag for the item
  scene::DisplayObjectPtr accessory;  // a switch, an arrow picture, or nothing
  std::function<void()> onSelected;   // called when the row is tapped
};

struct ListGroup {
  std::string header;  // empty: the group has no header row
  std::vector<ListItem> items;
};

}  // namespace platform::ui
