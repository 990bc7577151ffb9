#pragma once
// What the system's own native views draw over the game (the ad network's banners and full-screen
// ads): drawn above the stage's tree and hit before it, whatever the stage's own touchability.
// It has no parent, so a touch on one of its children never bubbles into the game's tree, and a
// touch that hits none of them goes on to the game as if the layer were not there.

#include "platform/scene/DisplayObjectContainer.h"

namespace platform::scene {

class NativeLayer : public DisplayObjectContainer {
 public:
  // True while its content takes the whole screen from the game (a full-screen ad): the game then
  // stops its engine as on going to the background, and the application keeps drawing this layer.
  bool holdsScreen() const { return _holdsScreen; }
  void setHoldsScreen(bool holds) {
    _holdsScreen = holds;
    markDirty();
  }

  void render(RenderSupport& support, const Matrix& matrix, double parentAlpha) override {
    if (visible()) DisplayObjectContainer::render(support, matrix, parentAlpha);
  }

 private:
  bool _holdsScreen = false;
};

using NativeLayerPtr = std::shared_ptr<NativeLayer>;

}  // namespace platform::scene
