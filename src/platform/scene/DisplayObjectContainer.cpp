/*
 * Keeps an ordered list of shared children and passes drawing, hit tests, bounds and stage notices
 * down to them. The list and each child's parent link change together, and every change of order
 * or membership marks the scene dirty. Attaching links the child before its events go out, while
 * detaching sends them before unlinking, so listeners find the child in the tree both times.
 * Drawing runs from first to last and hit testing from last to first, so the topmost object wins.
 */
#include "platform/scene/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/scene/RenderSupport.h"
#include "platform/scene/Stage.h"

namespace platform::scene {

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children may outlive the container through other references, so their raw parent pointers must
  // not be left dangling.
  for (auto& child : _children) child->_parent = nullptr;
}

void DisplayObjectContainer::addChild(const DisplayObjectPtr& child) { addChildAt(child, numChildren()); }

void DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
  if (!child || child.get() == this) return;
  DisplayObjectPtr keep = child;  // the old parent may hold the last reference
  if (child->_parent == this) {
    setChildIndex(child.get(), std::min(index, numChildren() - 1));
    return;
  }
  if (child->_parent) child->_parent->removeChild(child.get());
  // Clamped only now, because listeners run by the removal above may have changed this list.
  index = std::clamp(index, 0, numChildren());
  _children.insert(_children.begin() + index, child);
  child->_parent = this;
  markDirty();

  Event added(events::ADDED, true);
  child->dispatchEvent(added);
  if (stage()) child->onAddedToStage();
}

void DisplayObjectContainer::removeChild(DisplayObject* child) {
  const int index = childIndex(child);
  if (index >= 0) detachAt(static_cast<size_t>(index));
}

void DisplayObjectContainer::removeChildAt(int index) {
  if (index >= 0 && index < numChildren()) detachAt(static_cast<size_t>(index));
}

void DisplayObjectContainer::removeChildren() {
  while (!_children.empty()) detachAt(_children.size() - 1);
}

void DisplayObjectContainer::detachAt(size_t index) {
  DisplayObjectPtr child = _children[index];
  // Sent while the parent link is still set, so the event bubbles through this container and its
  // ancestors. The stage is looked up afterwards, as a listener may have changed the tree.
  Event removed(events::REMOVED, true);
  child->dispatchEvent(removed);
  const bool wasOnStage = stage() != nullptr;
  if (wasOnStage) child->onRemovedFromStage();
  // Listeners may have changed the list; find the child again.
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it != _children.end()) _children.erase(it);
  child->_parent = nullptr;
  markDirty();
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  const int current = childIndex(child);
  if (current < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (current == index) return;
  DisplayObjectPtr keep = _children[static_cast<size_t>(current)];
  _children.erase(_children.begin() + current);
  // The index counts in the finished list: moving A to 2 in A B C D leaves B C D, then gives B C A
  // D.
  _children.insert(_children.begin() + index, keep);
  markDirty();
}

int DisplayObjectContainer::childIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < _children.size(); ++i) {
    if (_children[i].get() == child) return static_cast<int>(i);
  }
  return -1;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (const DisplayObject* node = object; node; node = node->parent()) {
    if (node == this) return true;
  }
  return false;
}

void DisplayObjectContainer::setClipRect(std::optional<Rect> clip) {
  _clipRect = clip;
  markDirty();
}

Rect DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
  const Matrix toTarget = transformationMatrixTo(targetSpace);
  Rect result;
  bool any = false;
  for (const auto& child : _children) {
    // Hidden children count too, as visibility is not checked here.
    const Rect b = toTarget.transformRect(child->getBounds(this));
    if (!any) {
      result = b;
      any = true;
    } else {
      // The union is built from edges: {0, 0, 10, 10} and {5, -5, 10, 10} give {0, -5, 15, 15}.
      const double l = std::min(result.x, b.x), t = std::min(result.y, b.y);
      result = {l, t, std::max(result.right(), b.right()) - l, std::max(result.bottom(), b.bottom()) - t};
    }
  }
  if (!any) {
    // An empty container still has a place: a zero-sized rectangle at its origin in the target
    // space.
    const Point origin = toTarget.apply({0, 0});
    result = {origin.x, origin.y, 0, 0};
  }
  if (_clipRect) {
    const Rect clip = toTarget.transformRect(*_clipRect);
    result = result.intersection(clip);
  }
  return result;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (_clipRect && !_clipRect->contains(local)) return nullptr;
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
    DisplayObject* child = it->get();
    // The inverse of the child's matrix takes the point from this container's space into the
    // child's.
    const Point inChild = child->transformationMatrix().inverted().apply(local);
    if (DisplayObject* hit = child->hitTest(inChild)) return hit;
  }
  // The container does not count as hit itself; a point that misses the children falls through to
  // whatever lies below.
  return nullptr;
}

void DisplayObjectContainer::render(RenderSupport& support, const Matrix& matrix, double parentAlpha) {
  const double a = parentAlpha * alpha();
  const bool clipped = _clipRect.has_value();
  if (clipped) {
    if (!support.pushClip(matrix.transformRect(*_clipRect))) {
      // The pop is needed even when pushClip returns false, to keep the calls paired.
      support.popClip();
      return;
    }
  }
  for (size_t i = 0; i < _children.size(); ++i) {
    DisplayObject* child = _children[i].get();
    // Visibility is tested here by the parent, and a skipped child takes its whole subtree with
    // it.
    if (!child->visible() || child->alpha() <= 0) continue;
    if (support.skips(child)) continue;  // hidden under a picture drawn later
    child->render(support, matrix * child->transformationMatrix(), a);
  }
  if (clipped) support.popClip();
}

void DisplayObjectContainer::onAddedToStage() {
  DisplayObject::onAddedToStage();
  // A copy, since listeners may add or remove children during the loop; it also keeps the children
  // alive until the loop ends.
  const auto children = _children;
  for (auto& child : children) child->onAddedToStage();
}

void DisplayObjectContainer::onRemovedFromStage() {
  DisplayObject::onRemovedFromStage();
  const auto children = _children;
  for (auto& child : children) child->onRemovedFromStage();
}

}  // namespace platform::scene
