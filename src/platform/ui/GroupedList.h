#pragma once
// A scrolling list of groups, each with an optional header row and item rows, stacked top to
// bottom in order. Texts come from a pluggable renderer, so any text engine can draw them.
// A tap on an item row selects it, calls its onSelected and raises "change" (ListChangeEvent)
// on the list, also when the row was already selected; clearSelection raises "change" with -1.
// Right to left mirrors every row: labels on the right, accessories on the left.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/ui/ListData.h"
#include "platform/ui/ListRow.h"
#include "platform/ui/ScrollContainer.h"

namespace platform::ui {

// Draws `text` no wider than `maxWidth`; `header` tells group headers from item labels.
using TextRendererFactory =
    std::function<scene::DisplayObjectPtr(const std::string& text, double maxWidth, bool header)>;

struct ListItemLocation {
  int group = 0;
  int item = 0;
  friend bool operator==(const ListItemLocation&, const ListItemLocation&) = default;
};

class GroupedList : public scene::Sprite {
 public:
  GroupedList(anim::Juggler& juggler, double width, double height, TextRendererFactory textRenderer);

  // Replaces the contents; the selection is cleared without "change".
  void setGroups(std::vector<ListGroup> groups);
  const std::vector<ListGroup>& groups() const { return _groups; }
  void setItemStyle(ListRowStyle style);
  void setHeaderStyle(ListRowStyle style);
  bool rightToLeft() const { return _rightToLeft; }
  void setRightToLeft(bool on);

  int itemCount() const;
  std::optional<ListItemLocation> locationOf(int index) const;
  const ListItem* item(int index) const;

  int selectedIndex() const { return _selectedIndex; }
  const ListItem* selectedItem() const { return item(_selectedIndex); }
  // Selects without calling the item's onSelected; "change" when the selection differs.
  void setSelectedIndex(int index);
  void clearSelection() { setSelectedIndex(-1); }

  const ScrollContainerPtr& scroller() const { return _scroller; }
  // All rows top to bottom, headers included.
  const std::vector<ListRowPtr>& rows() const { return _rows; }
  ListRowPtr itemRow(int index) const;

 private:
  void rebuild();
  scene::DisplayObjectPtr renderText(const std::string& text, double maxWidth, bool header);
  void choose(int index);
  void showSelection();

  double _width;
  TextRendererFactory _textRenderer;
  ScrollContainerPtr _scroller;
  std::vector<ListGroup> _groups;
  ListRowStyle _itemStyle, _headerStyle;
  bool _rightToLeft = false;
  int _selectedIndex = -1;
  std::vector<ListRowPtr> _rows;
  std::vector<ListRowPtr> _itemRows;  // by item index
};

using GroupedListPtr = std::shared_ptr<GroupedList>;

}  // namespace platform::ui
