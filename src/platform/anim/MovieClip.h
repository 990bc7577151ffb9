#pragma once
// A picture that plays a list of frames at a fixed rate, looping; advanced by the juggler.

#include <memory>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/scene/Image.h"

namespace platform::anim {

class MovieClip : public scene::Image, public Animatable {
 public:
  MovieClip(std::vector<std::shared_ptr<scene::Texture>> frames, double fps);

  void play() { _playing = true; }
  void pause() { _playing = false; }
  // Stops and returns to the first frame.
  void stop();
  bool isPlaying() const { return _playing; }
  bool loop() const { return _loop; }
  void setLoop(bool on) { _loop = on; }
  int currentFrame() const { return _current; }
  int numFrames() const { return static_cast<int>(_frames.size()); }

  void advanceTime(double seconds) override;
  bool isComplete() const override { return false; }
  // Every frame while it plays where it is seen; hidden, a looping clip waits for nothing and
  // one that plays once for its end. A stopped clip never needs a turn.
  double nextTurnSeconds() const override;

 private:
  void showFrame(int index);
  bool shownOnStage() const;
  std::vector<std::shared_ptr<scene::Texture>> _frames;
  double _frameDuration;
  double _elapsed = 0;
  int _current = 0;
  bool _playing = false;
  bool _loop = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace platform::anim
