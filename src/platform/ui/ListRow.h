#pragma once
// One row of a grouped list, a group header or an item: a background, a label and, on items,
// an accessory. Left to right the label starts at the left padding and the accessory sits at
// the right end; right to left the two change sides.

#include <functional>
#include <memory>
#include <optional>

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/ui/BackgroundSkin.h"
#include "platform/ui/TapTracker.h"

namespace platform::ui {

struct ListRowStyle {
  static constexpr double DEFAULT_HEIGHT = 80;

  BackgroundSkin background = BackgroundSkin::plain(0xFFFFFF);
  std::optional<BackgroundSkin> selectedBackground;  // none: the same as `background`
  double height = 0;  // 0: the background picture's height, DEFAULT_HEIGHT for a plain colour
  double paddingLeft = 0, paddingRight = 0, paddingBottom = 0;
  // The accessory sits at the far end inside the padding, moved this far back toward the label.
  double accessoryInset = 0;

  double rowHeight() const;
};

class ListRow : public scene::Sprite {
 public:
  enum class Kind { Header, Item };

  ListRow(Kind kind, ListRowStyle style, double width, scene::DisplayObjectPtr label,
          scene::DisplayObjectPtr accessory);

  Kind kind() const { return _kind; }
  double rowWidth() const { return _width; }
  double rowHeight() const { return _style.rowHeight(); }
  const scene::DisplayObjectPtr& label() const { return _label; }
  const scene::DisplayObjectPtr& accessory() const { return _accessory; }
  // The room the label has beside the paddings and the accessory.
  static double labelRoom(const ListRowStyle& style, double width, const scene::DisplayObject* accessory);

  void layout(bool rightToLeft);
  bool isSelected() const { return _selected; }
  void setSelected(bool selected);
  // Item rows: a tap on the row outside its accessory. The accessory keeps its own touches.
  void onTap(std::function<void()> f) { _tracker.onTap(std::move(f)); }

 private:
  void placeVertically(scene::DisplayObject& object, double bandHeight);
  void showBackground();

  Kind _kind;
  ListRowStyle _style;
  double _width;
  scene::DisplayObjectPtr _background, _selectedBackground;
  scene::DisplayObjectPtr _label, _accessory;
  bool _selected = false;
  TapTracker _tracker;
};

using ListRowPtr = std::shared_ptr<ListRow>;

}  // namespace platform::ui
