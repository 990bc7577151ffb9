#pragma once
// The base of everything in the scene: a transform (position, pivot, scale, rotation), alpha,
// visibility and touchability, bounds in any space, hit testing and bubbling events.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/scene/EventDispatcher.h"

namespace platform::scene {

class DisplayObjectContainer;
class Stage;
class RenderSupport;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  // Transform, relative to the parent.
  double x() const { return _x; }
  double y() const { return _y; }
  double pivotX() const { return _pivotX; }
  double pivotY() const { return _pivotY; }
  double scaleX() const { return _scaleX; }
  double scaleY() const { return _scaleY; }
  double rotation() const { return _rotation; }  // radians
  void setX(double v);
  void setY(double v);
  void setPosition(double px, double py) {
    setX(px);
    setY(py);
  }
  void setPivotX(double v);
  void setPivotY(double v);
  void setPivot(double px, double py) {
    setPivotX(px);
    setPivotY(py);
  }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double s) {
    setScaleX(s);
    setScaleY(s);
  }
  void setRotation(double radians);
  // Puts the pivot at the centre of the object's own bounds.
  void alignPivot();

  double alpha() const { return _alpha; }
  void setAlpha(double v);
  bool visible() const { return _visible; }
  void setVisible(bool v);
  bool touchable() const { return _touchable; }
  void setTouchable(bool v) { _touchable = v; }
  const std::string& name() const { return _name; }
  void setName(std::string n) { _name = std::move(n); }

  // Size of the bounds in the parent's space; setting it changes the scale.
  virtual double width() const;
  virtual double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  DisplayObjectContainer* parent() const { return _parent; }
  // The topmost ancestor, the object itself if it has no parent.
  const DisplayObject* root() const;
  Stage* stage() const;
  void removeFromParent();

  // Local to parent.
  Matrix transformationMatrix() const;
  // From this object's space into `targetSpace` (null: the root's space).
  Matrix transformationMatrixTo(const DisplayObject* targetSpace) const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // Bounds in `targetSpace` (null: the root's space; `this`: own space).
  virtual Rect getBounds(const DisplayObject* targetSpace) const;
  // The deepest visible, touchable object under a point of this object's space, or null.
  virtual DisplayObject* hitTest(Point local);

  // Draws the object with `matrix` (own space to screen) and the product of the ancestors' alpha.
  virtual void render(RenderSupport& support, const Matrix& matrix, double parentAlpha) = 0;

  // Called when this object (or an ancestor) is attached to / detached from the stage; they
  // dispatch "addedToStage" / "removedFromStage". Overrides call the base version.
  virtual void onAddedToStage();
  virtual void onRemovedFromStage();

 protected:
  // The object's own rectangle before transform; leaves answer their size.
  virtual Rect localBounds() const { return {}; }
  std::vector<BubbleStep> bubbleChain() override;

 private:
  friend class DisplayObjectContainer;
  double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1, _rotation = 0;
  double _alpha = 1;
  bool _visible = true;
  bool _touchable = true;
  std::string _name;
  DisplayObjectContainer* _parent = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Records that the picture on screen no longer matches the scene, so the next frame draws.
void markDirty();
// True when something changed since the last frame was drawn; `clear` resets it.
bool takeDirty();
bool isDirty();

}  // namespace platform::scene
