#pragma once
// "change" of a grouped list: the item chosen by a tap, or -1 when the selection was cleared.

#include "platform/scene/Event.h"

namespace platform::ui {

class ListChangeEvent : public scene::Event {
 public:
  explicit ListChangeEvent(int selectedIndex) : Event(scene::events::CHANGE), _selectedIndex(selectedIndex) {}
  // Counted over the items of all groups in order, headers not counted.
  int selectedIndex() const { return _selectedIndex; }

 private:
  int _selectedIndex;
};

}  // namespace platform::ui
