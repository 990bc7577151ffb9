/*
 * Builds one row as stacked layers, the backgrounds at the bottom, then the label and the
 * accessory. The constructor does not position the label or accessory; layout does, from their
 * measured bounds, and can be repeated when the direction changes. Selecting only switches which
 * background is visible.
 */
#include "platform/ui/ListRow.h"

#include <algorithm>

namespace platform::ui {

double ListRowStyle::rowHeight() const {
  // A set height wins, then the background's own height, then the default.
  if (height > 0) return height;
  const double natural = background.naturalHeight();
  return natural > 0 ? natural : DEFAULT_HEIGHT;
}

ListRow::ListRow(Kind kind, ListRowStyle style, double width, scene::DisplayObjectPtr label,
                 scene::DisplayObjectPtr accessory)
    : _kind(kind),
      _style(std::move(style)),
      _width(width),
      _label(std::move(label)),
      _accessory(std::move(accessory)),
      _tracker(*this) {
  _background = _style.background.make(_width, rowHeight());
  addChild(_background);
  if (_style.selectedBackground) {
    _selectedBackground = _style.selectedBackground->make(_width, rowHeight());
    addChild(_selectedBackground);
  }
  if (_label) addChild(_label);
  if (_accessory) addChild(_accessory);
  showBackground();

  _tracker.setEnabled(_kind == Kind::Item);
  // A fixed rectangle, so a label or accessory reaching outside the row does not widen the touch
  // area.
  _tracker.setArea([this] { return Rect{0, 0, _width, rowHeight()}; });
  _tracker.setAccepts([this](const scene::Touch& touch) { return !_accessory || !touch.isTouching(_accessory.get()); });
}

double ListRow::labelRoom(const ListRowStyle& style, double width, const scene::DisplayObject* accessory) {
  double room = width - style.paddingLeft - style.paddingRight;
  if (accessory) room -= accessory->width() + style.accessoryInset;
  return std::max(0.0, room);
}

void ListRow::layout(bool rightToLeft) {
  // Headers keep their bottom padding free; their label is centred in the band above it.
  const double band = rowHeight() - (_kind == Kind::Header ? _style.paddingBottom : 0);
  if (_label) {
    const double labelWidth = _label->getBounds(this).width;
    const double left = rightToLeft ? _width - _style.paddingRight - labelWidth : _style.paddingLeft;
    // Moves by the difference between the wanted and the measured left edge, because an object's
    // bounds need not start at its x. In a mirrored row 400 wide with right padding 20, a label
    // 100 wide belongs at 280; if its x is 0 but its bounds start at 5, x becomes 275.
    _label->setX(_label->x() + left - _label->getBounds(this).x);
    placeVertically(*_label, band);
  }
  if (_accessory) {
    const double accessoryWidth = _accessory->getBounds(this).width;
    const double left = rightToLeft ? _style.paddingLeft + _style.accessoryInset
                                    : _width - _style.paddingRight - accessoryWidth - _style.accessoryInset;
    _accessory->setX(_accessory->x() + left - _accessory->getBounds(this).x);
    placeVertically(*_accessory, band);
  }
}

void ListRow::placeVertically(scene::DisplayObject& object, double bandHeight) {
  const Rect now = object.getBounds(this);
  object.setY(object.y() + (bandHeight - now.height) / 2 - now.y);
}

void ListRow::setSelected(bool selected) {
  _selected = selected;
  showBackground();
}

void ListRow::showBackground() {
  // Without a second background the normal one must stay visible, selected or not.
  if (!_selectedBackground) return;
  _selectedBackground->setVisible(_selected);
  _background->setVisible(!_selected);
}

}  // namespace platform::ui
