/*
 * Turns elapsed time into a frame index and swaps the image's texture when that index changes.
 * advanceTime counts only after play(), and nextTurnSeconds lets the loop sleep while the clip is
 * stopped or hidden.
 */
#include "platform/anim/MovieClip.h"

#include "platform/anim/Visibility.h"
#include "platform/scene/DisplayObjectContainer.h"

namespace platform::anim {

// The base takes the first frame before the list is moved away. An fps of 0 or less means one
// second a frame.
MovieClip::MovieClip(std::vector<std::shared_ptr<scene::Texture>> frames, double fps)
    : scene::Image(frames.empty() ? nullptr : frames.front()),
      _frames(std::move(frames)),
      _frameDuration(fps > 0 ? 1.0 / fps : 1.0) {}

void MovieClip::stop() {
  _playing = false;
  _elapsed = 0;
  showFrame(0);
}

void MovieClip::showFrame(int index) {
  if (_frames.empty() || index == _current) return;
  _current = index;
  setTexture(_frames[static_cast<size_t>(index)]);
}

void MovieClip::advanceTime(double seconds) {
  if (!_playing || _frames.size() < 2 || seconds <= 0) return;
  _elapsed += seconds;
  const double total = _frameDuration * static_cast<double>(_frames.size());
  if (_elapsed >= total) {
    if (!_loop) {
      _playing = false;
      showFrame(numFrames() - 1);
      return;
    }
    while (_elapsed >= total) _elapsed -= total;
  }
  // A clip nobody can see keeps its time but changes no picture, so it causes no redraw.
  if (!shownOnStage()) return;
  // Four frames at 10 a second: 0.35 plus a step of 0.2 wraps from 0.55 to 0.15, which is frame 1.
  showFrame(static_cast<int>(_elapsed / _frameDuration) % numFrames());
}

bool MovieClip::shownOnStage() const { return drawnOnScreen(*this); }

double MovieClip::nextTurnSeconds() const {
  if (!_playing || _frames.size() < 2) return kNoTurnNeeded;
  if (shownOnStage()) return 0;
  if (_loop) return kNoTurnNeeded;
  const double total = _frameDuration * static_cast<double>(_frames.size());
  return total > _elapsed ? total - _elapsed : 0;
}

}  // namespace platform::anim
