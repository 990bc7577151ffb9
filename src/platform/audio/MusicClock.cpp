/*
 * Works out the music position from clock readings: the start position plus the time since the
 * start, less the time spent paused.
 */
#include "platform/audio/MusicClock.h"

#include <cmath>

namespace platform::audio {

void MusicClock::start(double positionMs) {
  _running = true;
  _paused = false;
  _startPositionMs = positionMs > 0 ? positionMs : 0;
  _startedAt = _clock.now();
  _pausedSeconds = 0;
}

void MusicClock::pause() {
  if (!_running || _paused) return;
  _paused = true;
  _pausedAt = _clock.now();
}

void MusicClock::resume() {
  if (!_running || !_paused) return;
  _paused = false;
  _pausedSeconds += _clock.now() - _pausedAt;
}

void MusicClock::stop() { _running = false; }

double MusicClock::elapsedMs() const {
  // During a pause the time stands still at the moment it began.
  const double until = _paused ? _pausedAt : _clock.now();
  return (until - _startedAt - _pausedSeconds) * 1000.0;
}

double MusicClock::positionMs(double durationMs) const {
  if (!_running) return -1;
  const double position = _startPositionMs + elapsedMs();
  // Started at 2000 ms in a piece of 10000 ms, 9 s later the sum is 11000, which wraps to 1000.
  return durationMs > 0 ? std::fmod(position, durationMs) : position;
}

}  // namespace platform::audio
