/*
 * Implements the transform, bounds, hit testing and stage notices that scene objects share.
 * Setters store a changed value and raise one global dirty flag, which takeDirty reads and clears.
 * Geometry rests on transformationMatrix: it is chained along the parent links to reach another
 * space, and bounds, sizes and point conversions come out of that chain. Sizes are not stored, so
 * setting a width or height ends up as a scale.
 */
#include "platform/scene/DisplayObject.h"

#include <cmath>

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Stage.h"

namespace platform::scene {
namespace {
bool g_dirty = true;
}

void markDirty() { g_dirty = true; }
bool isDirty() { return g_dirty; }
bool takeDirty() {
  const bool was = g_dirty;
  g_dirty = false;
  return was;
}

DisplayObject::~DisplayObject() = default;

// Comparing first keeps a setter called with an unchanged value from causing a redraw.
#define SCENE_SETTER(name, field) \
  void DisplayObject::name(double v) { \
    if (field != v) { \
      field = v; \
      markDirty(); \
    } \
  }
SCENE_SETTER(setX, _x)
SCENE_SETTER(setY, _y)
SCENE_SETTER(setPivotX, _pivotX)
SCENE_SETTER(setPivotY, _pivotY)
SCENE_SETTER(setScaleX, _scaleX)
SCENE_SETTER(setScaleY, _scaleY)
SCENE_SETTER(setRotation, _rotation)
#undef SCENE_SETTER

void DisplayObject::setAlpha(double v) {
  v = std::clamp(v, 0.0, 1.0);
  if (_alpha != v) {
    _alpha = v;
    markDirty();
  }
}

void DisplayObject::setVisible(bool v) {
  if (_visible != v) {
    _visible = v;
    markDirty();
  }
}

void DisplayObject::alignPivot() {
  // Measured in own space, so this object's scale and rotation play no part: bounds {0, 0, 40, 20}
  // give the pivot (20, 10).
  const Rect b = getBounds(this);
  setPivot(b.x + b.width / 2, b.y + b.height / 2);
}

double DisplayObject::width() const { return getBounds(_parent).width; }
double DisplayObject::height() const { return getBounds(_parent).height; }

void DisplayObject::setWidth(double w) {
  const double current = width();
  if (current != 0) {
    // Without rotation the width follows the scale: at scale 0.5 and width 50, asking for 100
    // gives 0.5 * 100 / 50 = 1.
    setScaleX(_scaleX * w / current);
  } else {
    // A zero-sized object first gets its natural scale back, then the requested one.
    const Rect own = getBounds(this);
    if (own.width != 0) setScaleX(w / own.width);
  }
}

void DisplayObject::setHeight(double h) {
  const double current = height();
  if (current != 0) {
    setScaleY(_scaleY * h / current);
  } else {
    const Rect own = getBounds(this);
    if (own.height != 0) setScaleY(h / own.height);
  }
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* node = this;
  while (node->_parent) node = node->_parent;
  return node;
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root())); }

void DisplayObject::removeFromParent() {
  if (_parent) _parent->removeChild(this);
}

void DisplayObject::onAddedToStage() {
  Event e(events::ADDED_TO_STAGE);
  dispatchEvent(e);
}

void DisplayObject::onRemovedFromStage() {
  Event e(events::REMOVED_FROM_STAGE);
  dispatchEvent(e);
}

std::vector<EventDispatcher::BubbleStep> DisplayObject::bubbleChain() {
  std::vector<BubbleStep> chain;
  for (DisplayObject* node = this; node; node = node->_parent) {
    // Expired for an object being destroyed or never shared; its owner holds it meanwhile.
    chain.push_back({node, node->weak_from_this().lock()});
  }
  return chain;
}

Matrix DisplayObject::transformationMatrix() const {
  double a = _scaleX, b = 0, c = 0, d = _scaleY;
  if (_rotation != 0) {
    const double cs = std::cos(_rotation), sn = std::sin(_rotation);
    a = cs * _scaleX;
    b = sn * _scaleX;
    c = -sn * _scaleY;
    d = cs * _scaleY;
  }
  // The translation makes the pivot land on (_x, _y): with x 100, pivotX 10, scale 2 and no
  // rotation it is 100 - 20 = 80, and 10 * 2 + 80 = 100.
  return {a, b, c, d, _x - (_pivotX * a + _pivotY * c), _y - (_pivotX * b + _pivotY * d)};
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  if (targetSpace == _parent && _parent) return transformationMatrix();
  Matrix toRoot;
  // A parent's matrix goes on the left because it applies after the child's. The loop stops at the
  // root without using its matrix, so results are in the root's own space.
  for (const DisplayObject* node = this; node->_parent; node = node->_parent) {
    toRoot = node->transformationMatrix() * toRoot;
  }
  if (!targetSpace) return toRoot;
  Matrix targetToRoot;
  for (const DisplayObject* node = targetSpace; node->_parent; node = node->_parent) {
    targetToRoot = node->transformationMatrix() * targetToRoot;
  }
  // Up to the root, then down into the target; this needs both objects to be under the same root.
  return targetToRoot.inverted() * toRoot;
}

Point DisplayObject::localToGlobal(Point p) const { return transformationMatrixTo(nullptr).apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return transformationMatrixTo(nullptr).inverted().apply(p); }

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  return transformationMatrixTo(targetSpace).transformRect(localBounds());
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!_visible || !_touchable) return nullptr;
  return localBounds().contains(local) ? this : nullptr;
}

}  // namespace platform::scene
