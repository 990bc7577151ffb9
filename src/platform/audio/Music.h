#pragma once
// One piece of music, streamed from its file while it plays; only one plays at a time.

#include <SDL_mixer.h>

#include <string>

namespace platform::audio {

class Music {
 public:
  ~Music();
  Music(const Music&) = delete;
  Music& operator=(const Music&) = delete;

  const std::string& path() const { return _path; }
  // The length of one play, or -1 when the decoder cannot tell.
  double durationMs() const { return _durationMs; }

 private:
  friend class AudioDevice;
  Music(Mix_Music* music, std::string path, double durationMs);

  Mix_Music* _music;
  std::string _path;
  double _durationMs;
};

}  // namespace platform::audio
