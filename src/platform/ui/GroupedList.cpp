/*
 * Turns groups of data into one flat stack of rows inside a scroller and keeps a single selection
 * over them. New data and new styles go through rebuild, which drops the rows and makes fresh
 * ones, while mirroring only lays out the rows that exist. Items are addressed by a flat index
 * that skips headers, and _itemRows is filled in that same order, so one index finds both the item
 * and its row. Taps arrive through choose, callers select through setSelectedIndex, and both
 * repaint before raising "change".
 */
#include "platform/ui/GroupedList.h"

#include "platform/core/Log.h"
#include "platform/ui/ListChangeEvent.h"

namespace platform::ui {

GroupedList::GroupedList(anim::Juggler& juggler, double width, double height, TextRendererFactory textRenderer)
    : _width(width),
      _textRenderer(std::move(textRenderer)),
      _scroller(std::make_shared<ScrollContainer>(juggler, width, height)) {
  if (!_textRenderer) log::warn("GroupedList", "no text renderer; rows show no text");
  _headerStyle.background = BackgroundSkin::plain(0xDDDDDD);
  addChild(_scroller);
}

void GroupedList::setGroups(std::vector<ListGroup> groups) {
  _groups = std::move(groups);
  // Reset before rebuild, which ends by painting the selection: an index kept from the old groups
  // would highlight an unrelated row.
  _selectedIndex = -1;
  rebuild();
}

void GroupedList::setItemStyle(ListRowStyle style) {
  _itemStyle = std::move(style);
  rebuild();
}

void GroupedList::setHeaderStyle(ListRowStyle style) {
  _headerStyle = std::move(style);
  rebuild();
}

void GroupedList::setRightToLeft(bool on) {
  _rightToLeft = on;
  for (auto& row : _rows) row->layout(_rightToLeft);
}

int GroupedList::itemCount() const {
  int count = 0;
  for (const auto& group : _groups) count += static_cast<int>(group.items.size());
  return count;
}

// Walks the groups, taking each size off the index. With groups of 2, 0 and 3 items, index 3
// leaves 1, then 1 again, which fits the third group: group 2, item 1. A negative index is refused
// first because it would pass the size test of the first group.
std::optional<ListItemLocation> GroupedList::locationOf(int index) const {
  if (index < 0) return std::nullopt;
  int rest = index;
  for (size_t g = 0; g < _groups.size(); ++g) {
    const int size = static_cast<int>(_groups[g].items.size());
    if (rest < size) return ListItemLocation{static_cast<int>(g), rest};
    rest -= size;
  }
  return std::nullopt;
}

const ListItem* GroupedList::item(int index) const {
  const auto at = locationOf(index);
  if (!at) return nullptr;
  return &_groups[static_cast<size_t>(at->group)].items[static_cast<size_t>(at->item)];
}

ListRowPtr GroupedList::itemRow(int index) const {
  if (index < 0 || index >= static_cast<int>(_itemRows.size())) return nullptr;
  return _itemRows[static_cast<size_t>(index)];
}

void GroupedList::setSelectedIndex(int index) {
  // An index without an item counts as -1, so it clears the selection, and raises nothing if none
  // was selected.
  if (!item(index)) index = -1;
  if (index == _selectedIndex) return;
  _selectedIndex = index;
  showSelection();
  ListChangeEvent changed(_selectedIndex);
  dispatchEvent(changed);
}

void GroupedList::choose(int index) {
  // Points into _groups, so it must not be used once onSelected has run.
  const ListItem* chosen = item(index);
  if (!chosen) return;
  _selectedIndex = index;
  showSelection();
  // Copied: the callback may replace the groups.
  const auto onSelected = chosen->onSelected;
  if (onSelected) onSelected();
  ListChangeEvent changed(index);
  dispatchEvent(changed);
}

void GroupedList::showSelection() {
  for (size_t i = 0; i < _itemRows.size(); ++i) {
    _itemRows[i]->setSelected(static_cast<int>(i) == _selectedIndex);
  }
}

scene::DisplayObjectPtr GroupedList::renderText(const std::string& text, double maxWidth, bool header) {
  if (!_textRenderer) return nullptr;
  auto rendered = _textRenderer(text, maxWidth, header);
  if (!rendered) log::warn("GroupedList", "the text renderer gave nothing for '" + text + "'");
  return rendered;
}

void GroupedList::rebuild() {
  const auto& content = _scroller->content();
  content->removeChildren();
  // A tap on an old row may be what asked for this; its touch event keeps the row alive
  // until the delivery is over, so the row may go now.
  _rows.clear();
  _itemRows.clear();
  double y = 0;
  auto place = [&](ListRowPtr row) {
    row->setY(y);
    row->layout(_rightToLeft);
    y += row->rowHeight();
    content->addChild(row);
    _rows.push_back(std::move(row));
  };
  for (const auto& group : _groups) {
    if (!group.header.empty()) {
      const double room = ListRow::labelRoom(_headerStyle, _width, nullptr);
      place(std::make_shared<ListRow>(ListRow::Kind::Header, _headerStyle, _width, renderText(group.header, room, true),
                                      nullptr));
    }
    for (const auto& entry : group.items) {
      // The accessory's width comes off first, so the text is rendered to fit beside it.
      const double room = ListRow::labelRoom(_itemStyle, _width, entry.accessory.get());
      auto row = std::make_shared<ListRow>(ListRow::Kind::Item, _itemStyle, _width,
                                           renderText(entry.label, room, false), entry.accessory);
      // Taken before the push, so it equals the item's flat index; headers and empty groups do not
      // advance it.
      const int index = static_cast<int>(_itemRows.size());
      row->onTap([this, index] { choose(index); });
      _itemRows.push_back(row);
      place(std::move(row));
    }
  }
  showSelection();
  // Scrolling to the current position clamps it to the new content: a list at 500 whose new
  // maximum is 300 moves to 300.
  _scroller->scrollTo(_scroller->verticalScrollPosition());
}

}  // namespace platform::ui
