#pragma once
// The program's one audio output on SDL_mixer: effects on numbered channels (any number at once),
// one piece of music, and the end-of-play notices, which reach the game only from poll() on the
// main thread. When no audio device is available the game stays silent: every call then does
// nothing and reports failure. After a few seconds in which nothing plays the output rests (the
// mixer's thread would otherwise wake some forty times a second to mix silence) and starts again
// with the next sound, in the same format, so sounds loaded before play as they did.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ChannelTable.h"
#include "platform/audio/Music.h"
#include "platform/audio/MusicClock.h"
#include "platform/audio/Sound.h"
#include "platform/core/Clock.h"

namespace platform::audio {

class AudioDevice {
 public:
  // A repeat count that never runs out.
  static constexpr int REPEAT_FOREVER = -1;
  static constexpr int INITIAL_CHANNELS = 16;
  static constexpr int MAX_CHANNELS = 256;
  // Seconds without any sound or music after which the output rests.
  static constexpr double SILENCE_BEFORE_REST = 5;

  AudioDevice();
  // `clock` measures the music position for decoders that cannot report it.
  explicit AudioDevice(const Clock& clock);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the mixer at 44.1 kHz stereo. False, with one log line, when there is no audio device
  // or another AudioDevice is open already.
  bool open();
  // Stops every sound and the music and closes the mixer; nothing is reported for them.
  void close();
  bool isOpen() const { return _open; }
  // Open, but the output stopped until the next sound (see above).
  bool isResting() const { return _resting; }

  // Effects. MP3 and WAV files are decoded completely into memory.
  std::shared_ptr<Sound> loadSound(const std::string& path, std::string* error = nullptr);
  // Loads on the next poll() and hands the sound to `onLoaded` there. A file that cannot be
  // loaded is logged and never completes. False when the device is not open.
  bool loadSoundAsync(const std::string& path, std::function<void(std::shared_ptr<Sound>)> onLoaded);
  // Starts `sound` on a free channel: `repeats` more plays after the first (REPEAT_FOREVER for
  // endless), at `volume` 0..1. The channel id, or -1.
  int play(const Sound& sound, int repeats = 0, double volume = 1.0);
  // Ends a playing channel; its end is reported like a natural one.
  bool stop(int channel);
  bool setVolume(int channel, double volume);
  bool isPlaying(int channel) const;
  int channelCount() const { return _channels.count(); }

  // Music.
  std::shared_ptr<Music> loadMusic(const std::string& path, std::string* error = nullptr);
  // Replaces any current music: plays `music` from `startMilliseconds`, then `repeats` more
  // times from the start (REPEAT_FOREVER for endless), at `volume` 0..1.
  bool playMusic(const std::shared_ptr<Music>& music, double startMilliseconds = 0, int repeats = 0,
                 double volume = 1.0);
  // Milliseconds into the current piece (kept while paused), or -1 without music.
  double musicPositionMs() const;
  bool pauseMusic();
  bool resumeMusic();
  // Ends the music without a finished notice: only the music's own end is reported.
  bool stopMusic();
  bool setMusicVolume(double volume);
  bool isMusicPlaying() const;
  bool isMusicPaused() const { return _open && _musicState == MusicState::Paused; }

  // Called only from poll(), on the thread that calls it.
  void setOnChannelFinished(std::function<void(int channel)> handler);
  void setOnMusicFinished(std::function<void()> handler);

  // Delivers the end notices, completes the waiting loads and lets a silent output rest. The
  // main loop calls it every iteration.
  void poll();

 private:
  enum class MusicState { Stopped, Playing, Paused };
  struct PendingLoad {
    std::string path;
    std::function<void(std::shared_ptr<Sound>)> onLoaded;
  };

  int takeFreeChannel();
  double chunkDurationMs(const Mix_Chunk& chunk) const;
  void haltMusic();
  void deliverFinishedNotices();
  void deliverChannelFinished(int channel);
  void deliverMusicFinished(unsigned epoch);
  void completePendingLoads();
  void restWhenSilent();
  // Starts a resting output again; false (logged) when the device refuses.
  bool wake();

  SteadyClock _steadyClock;
  MusicClock _musicClock;
  const Clock& _clock;
  bool _open = false;
  bool _resting = false;
  double _silentSince = -1;
  int _frequency = 0;
  int _outputChannels = 0;
  unsigned short _format = 0;
  ChannelTable _channels;
  std::shared_ptr<Music> _currentMusic;
  MusicState _musicState = MusicState::Stopped;
  std::vector<PendingLoad> _pendingLoads;
  std::function<void(int)> _onChannelFinished;
  std::function<void()> _onMusicFinished;
};

}  // namespace platform::audio
