#pragma once
// A display object holding children, drawn in order (the last on top), with an optional clip.

#include <optional>
#include <vector>

#include "platform/scene/DisplayObject.h"

namespace platform::scene {

class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // Attaching a child that has another parent detaches it there first. Attaching a child it
  // already holds moves it to the top.
  void addChild(const DisplayObjectPtr& child);
  void addChildAt(const DisplayObjectPtr& child, int index);
  void removeChild(DisplayObject* child);
  void removeChildAt(int index);
  void removeChildren();
  void setChildIndex(DisplayObject* child, int index);

  int numChildren() const { return static_cast<int>(_children.size()); }
  const DisplayObjectPtr& childAt(int index) const { return _children.at(static_cast<size_t>(index)); }
  int childIndex(const DisplayObject* child) const;
  bool contains(const DisplayObject* object) const;  // the object itself or a descendant
  const std::vector<DisplayObjectPtr>& children() const { return _children; }

  // Clip in the container's own space; nothing outside it is drawn or hit.
  const std::optional<Rect>& clipRect() const { return _clipRect; }
  void setClipRect(std::optional<Rect> clip);

  Rect getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(RenderSupport& support, const Matrix& matrix, double parentAlpha) override;
  void onAddedToStage() override;
  void onRemovedFromStage() override;

 private:
  void detachAt(size_t index);
  std::vector<DisplayObjectPtr> _children;
  std::optional<Rect> _clipRect;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

// A plain container, the Sprite of the scene.
class Sprite : public DisplayObjectContainer {};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform::scene
