#pragma once
// SDL_mixer reports the end of a channel or of the music from its audio thread (or from inside a
// halt call). Its callbacks only push a notice here; the main loop drains the notices and runs the
// game's handlers on its own thread.

#include <vector>

namespace platform::audio {

struct FinishedNotice {
  enum class Kind { Channel, Music };
  Kind kind = Kind::Channel;
  int channel = -1;         // for Kind::Channel
  unsigned musicEpoch = 0;  // for Kind::Music: the epoch current when the music ended
};

class FinishedQueue {
 public:
  // Hooks SDL_mixer's channel-finished and music-finished callbacks to the queue.
  static void install();
  // Unhooks them and forgets every waiting notice.
  static void uninstall();
  // Takes every waiting notice, oldest first.
  static std::vector<FinishedNotice> drain();

  // Music notices carry an epoch so that the end of music we stopped or replaced ourselves can
  // be told from the end of the music now playing.
  static unsigned musicEpoch();
  static void startNewMusicEpoch();
};

}  // namespace platform::audio
