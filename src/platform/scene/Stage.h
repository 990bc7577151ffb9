#pragma once
// The root of the scene: its size in device pixels, its background colour, the touch processor
// and the drawing of a frame.

#include <cstdint>
#include <map>

#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/NativeLayer.h"
#include "platform/scene/Touch.h"

struct SDL_Renderer;

namespace platform::scene {

class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, std::uint32_t color = 0x000000);
  ~Stage() override;

  // The stage of the running program (the one most recently made), or null.
  static Stage* current();

  int stageWidth() const { return _width; }
  int stageHeight() const { return _height; }
  // Raises "resize" on the stage.
  void setSize(int width, int height);
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t color);

  // A touch change at stage coordinates. A touch beginning on nothing still reaches the stage.
  void touchBegan(int id, double x, double y);
  void touchMoved(int id, double x, double y);
  void touchEnded(int id, double x, double y);
  // Ends every touch in progress as cancelled (the application lost the focus or went to the
  // background): listeners see the phase Cancelled, never a lift.
  void cancelTouches();
  int activeTouchCount() const { return static_cast<int>(_touches.size()); }

  // Drawn over the tree and hit before it, even while the stage itself is untouchable.
  NativeLayer& nativeLayer() { return *_nativeLayer; }

  // Fills its area (the viewport) with the stage colour and draws the whole tree, then the
  // native layer. What a later picture hides entirely is not drawn (see coverOfFrame).
  void renderFrame(RenderSupport& support);
  // The last object in drawing order that hides the whole stage (an opaque, unrotated picture
  // at alpha 1 covering it, see hidesArea), where drawing a frame starts; null if none does.
  const DisplayObject* coverOfFrame(SDL_Renderer* renderer) const;

  DisplayObject* hitTest(Point local) override;

 private:
  void deliver(Touch& changed);
  static void moveTouch(Touch& touch, double x, double y, TouchPhase phase);
  int _width, _height;
  std::uint32_t _color;
  std::map<int, Touch> _touches;
  NativeLayerPtr _nativeLayer = std::make_shared<NativeLayer>();
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform::scene
