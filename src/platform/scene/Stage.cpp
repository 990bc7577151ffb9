#include "platform/scene/Stage.h"

#include <SDL.h>

#include <cmath>
#include <set>

#include "platform/core/Look.h"
#include "platform/scene/Image.h"
#include "platform/scene/RenderSupport.h"

namespace platform::scene {

namespace {
Stage* g_current = nullptr;

// Whether the clip a container sets, drawn with `matrix`, leaves all of `area` (screen pixels)
// visible, as RenderSupport rounds it.
bool clipKeeps(const Rect& clip, const Matrix& matrix, const Rect& area) {
  if (std::abs(matrix.b) >= 1e-9 || std::abs(matrix.c) >= 1e-9) return false;
  const Rect c = matrix.transformRect(clip);
  return std::lround(c.x) <= area.x && std::lround(c.y) <= area.y && std::lround(c.right()) >= area.right() &&
         std::lround(c.bottom()) >= area.bottom();
}

// The last object in drawing order that hides all of `area`; drawing can start there.
void findCover(const DisplayObjectContainer& container, const Matrix& matrix, double alpha, const Rect& area,
               SDL_Renderer* renderer, const DisplayObject*& cover) {
  for (const auto& child : container.children()) {
    if (!child->visible() || child->alpha() <= 0) continue;
    const Matrix m = matrix * child->transformationMatrix();
    const double a = alpha * child->alpha();
    if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
      if (inner->clipRect() && !clipKeeps(*inner->clipRect(), m, area)) continue;
      findCover(*inner, m, a, area, renderer, cover);
    } else if (hidesArea(*child, m, a, area, renderer)) {
      cover = child.get();
    }
  }
}
}  // namespace

Stage::Stage(int width, int height, std::uint32_t color) : _width(width), _height(height), _color(color) {
  g_current = this;
}

Stage::~Stage() {
  if (g_current == this) g_current = nullptr;
}

Stage* Stage::current() { return g_current; }

void Stage::setSize(int width, int height) {
  if (width == _width && height == _height) return;
  _width = width;
  _height = height;
  markDirty();
  Event resized(events::RESIZE);
  dispatchEvent(resized);
}

void Stage::setColor(std::uint32_t color) {
  _color = color;
  markDirty();
}

DisplayObject* Stage::hitTest(Point local) {
  // The layer has no parent: its space is the stage's own.
  if (DisplayObject* hit = _nativeLayer->hitTest(_nativeLayer->transformationMatrix().inverted().apply(local))) {
    return hit;
  }
  if (!visible() || !touchable()) return nullptr;
  if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
  // The stage itself takes touches that hit nothing, as long as it is touchable.
  if (local.x >= 0 && local.y >= 0 && local.x < _width && local.y < _height) return this;
  return nullptr;
}

void Stage::touchBegan(int id, double x, double y) {
  if (_touches.count(id)) touchEnded(id, x, y);
  DisplayObject* hit = hitTest({x, y});
  if (!hit) return;  // an untouchable stage swallows the touch
  Touch touch;
  touch.id = id;
  touch.phase = TouchPhase::Began;
  touch.globalX = touch.previousGlobalX = x;
  touch.globalY = touch.previousGlobalY = y;
  touch.target = hit->shared_from_this();
  _touches[id] = touch;
  deliver(_touches[id]);
}

void Stage::moveTouch(Touch& touch, double x, double y, TouchPhase phase) {
  touch.previousGlobalX = touch.globalX;
  touch.previousGlobalY = touch.globalY;
  touch.globalX = x;
  touch.globalY = y;
  touch.phase = phase;
}

void Stage::touchMoved(int id, double x, double y) {
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  Touch& touch = it->second;
  if (touch.globalX == x && touch.globalY == y) return;
  moveTouch(touch, x, y, TouchPhase::Moved);
  deliver(touch);
}

void Stage::touchEnded(int id, double x, double y) {
  auto it = _touches.find(id);
  if (it == _touches.end()) return;
  Touch& touch = it->second;
  moveTouch(touch, x, y, TouchPhase::Ended);
  deliver(touch);
  _touches.erase(id);
}

void Stage::cancelTouches() {
  std::vector<int> ids;
  for (const auto& [id, touch] : _touches) ids.push_back(id);
  for (int id : ids) {
    auto it = _touches.find(id);
    if (it == _touches.end()) continue;
    Touch& touch = it->second;
    moveTouch(touch, touch.globalX, touch.globalY, TouchPhase::Cancelled);
    deliver(touch);
    _touches.erase(id);
  }
}

void Stage::deliver(Touch& changed) {
  // Every touch in progress travels in one event, so a listener sees both fingers of a pinch.
  std::vector<Touch> all;
  for (auto& [id, touch] : _touches) {
    if (&touch != &changed && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled) {
      touch.phase = TouchPhase::Stationary;
    }
    all.push_back(touch);
  }
  // One event per distinct target, starting with the target of the touch that changed.
  std::vector<std::shared_ptr<DisplayObject>> targets;
  std::set<DisplayObject*> seen;
  auto addTarget = [&](const Touch& t) {
    if (auto target = t.target.lock(); target && seen.insert(target.get()).second) {
      targets.push_back(target);
    }
  };
  addTarget(changed);
  for (const auto& t : all) addTarget(t);
  TouchEvent event;
  event.setTouches(std::move(all));
  for (auto& target : targets) target->dispatchEvent(event);
}

const DisplayObject* Stage::coverOfFrame(SDL_Renderer* renderer) const {
  if (!visible() || alpha() < 1) return nullptr;
  const Rect area{0, 0, static_cast<double>(_width), static_cast<double>(_height)};
  const DisplayObject* cover = nullptr;
  if (clipRect() && !clipKeeps(*clipRect(), transformationMatrix(), area)) return nullptr;
  findCover(*this, transformationMatrix(), alpha(), area, renderer, cover);
  return cover;
}

void Stage::renderFrame(RenderSupport& support) {
  SDL_Renderer* renderer = support.renderer();
  support.beginFrame();
  // Everything drawn before a picture that hides the whole stage is left out (a screen's own
  // background over the backdrop behind every screen), the stage colour too.
  const DisplayObject* cover = RenderSupport::plainDrawing() ? nullptr : coverOfFrame(renderer);
  SDL_RenderSetClipRect(renderer, nullptr);
  // Fills the viewport the stage is drawn in, not the whole output around it.
  auto fillWithStageColour = [&] {
    const std::uint32_t color = LookState::colour(_color);
    SDL_SetRenderDrawColor(renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 255);
    SDL_RenderFillRect(renderer, nullptr);
  };
  if (!cover) fillWithStageColour();
  support.resetCounters();
  support.skipUntil(cover);
  render(support, transformationMatrix(), 1.0);
  if (support.skipping()) {
    // A container drew its children its own way and the cover was never reached: draw it all.
    support.skipUntil(nullptr);
    fillWithStageColour();
    render(support, transformationMatrix(), 1.0);
  }
  _nativeLayer->render(support, transformationMatrix() * _nativeLayer->transformationMatrix(), 1.0);
}

}  // namespace platform::scene
