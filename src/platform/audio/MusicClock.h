#pragma once
// The music position measured from the time it started, for decoders that cannot report it.

#include "platform/core/Clock.h"

namespace platform::audio {

class MusicClock {
 public:
  explicit MusicClock(const Clock& clock) : _clock(clock) {}

  void start(double positionMs);
  void pause();
  void resume();
  void stop();

  // Milliseconds into the piece; after the end of a piece of known length it counts on from the
  // start again, as the repeats play from the start. -1 when stopped.
  double positionMs(double durationMs) const;

 private:
  double elapsedMs() const;

  const Clock& _clock;
  bool _running = false;
  bool _paused = false;
  double _startPositionMs = 0;
  double _startedAt = 0;      // clock seconds
  double _pausedAt = 0;       // clock seconds
  double _pausedSeconds = 0;  // total time spent paused since the start
};

}  // namespace platform::audio
