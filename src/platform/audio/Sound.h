#pragma once
// One decoded sound effect held in memory, ready to be played on any number of channels at once.

#include <SDL_mixer.h>

#include <string>

namespace platform::audio {

class Sound {
 public:
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  const std::string& path() const { return _path; }
  // The length of one play.
  double durationMs() const { return _durationMs; }

 private:
  friend class AudioDevice;
  Sound(Mix_Chunk* chunk, std::string path, double durationMs);

  Mix_Chunk* _chunk;
  std::string _path;
  double _durationMs;
};

}  // namespace platform::audio
