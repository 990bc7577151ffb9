/*
 * Runs SDL_mixer's one global mixer from open() to close(), with a second device refused in
 * between. play() and playMusic() start sounds; their ends arrive in FinishedQueue from
 * SDL_mixer's callbacks, and poll() drains them, frees the channels and runs the handlers on the
 * caller's thread. Loading and playing go through wake() first, since a resting device has its
 * mixer closed. The channel table, not SDL_mixer, says which channel is free, so a channel whose
 * notice still waits is not reused.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <climits>
#include <cmath>
#include <utility>

#include "platform/audio/FinishedQueue.h"
#include "platform/core/Log.h"

namespace platform::audio {
namespace {

constexpr const char* COMPONENT = "Audio";
constexpr int FREQUENCY = 44100;
constexpr int STEREO = 2;
constexpr int BUFFER_FRAMES = 1024;  // about 23 ms: short enough for a click to feel immediate

// SDL_mixer keeps one global mixer, so only one device may own it.
bool g_mixerTaken = false;

// Scales 0..1 to SDL_mixer's 0..128: 0.5 gives 64. A negative value must not reach SDL_mixer,
// which would take it as a query and keep the old volume.
int mixerVolume(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  if (volume >= 1) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Mix_PlayChannel counts extra plays, like our repeats.
int channelLoops(int repeats) { return repeats < 0 ? -1 : repeats; }

// Mix_FadeInMusicPos counts all plays; a repeat count near INT_MAX means endless anyway.
int musicLoops(int repeats) { return repeats < 0 || repeats >= INT_MAX - 1 ? -1 : repeats + 1; }

void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

}  // namespace

AudioDevice::AudioDevice() : _musicClock(_steadyClock), _clock(_steadyClock) {}

// `clock` is kept by reference, here and in the music clock, so it must outlive the device.
AudioDevice::AudioDevice(const Clock& clock) : _musicClock(clock), _clock(clock) {}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open() {
  if (_open) return true;
  if (g_mixerTaken) {
    log::warn(COMPONENT, "another audio device is open already; this one stays silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warn(COMPONENT, std::string("no audio device: ") + SDL_GetError() + "; the game stays silent");
    return false;
  }
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, STEREO, BUFFER_FRAMES) != 0) {
    log::warn(COMPONENT, std::string("no audio device: ") + Mix_GetError() + "; the game stays silent");
    // SDL counts the starts of a subsystem, so this one needs its own quit; close() does it after
    // a successful open().
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    log::warn(COMPONENT, std::string("no MP3 decoder: ") + Mix_GetError());
  }
  // The device may run in another format than the one asked for. chunkDurationMs() and wake() use
  // these values.
  Mix_QuerySpec(&_frequency, &_format, &_outputChannels);
  _channels.resize(Mix_AllocateChannels(INITIAL_CHANNELS));
  FinishedQueue::install();
  g_mixerTaken = true;
  _open = true;
  _resting = false;
  _silentSince = -1;
  return true;
}

void AudioDevice::close() {
  if (!_open) return;
  _open = false;
  // Unhook first: the halts below are ours and no news to the game.
  FinishedQueue::uninstall();
  // A resting mixer is closed already, and has no channels to halt.
  if (!_resting) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  FinishedQueue::startNewMusicEpoch();
  _currentMusic.reset();
  _musicState = MusicState::Stopped;
  _musicClock.stop();
  _channels.clear();
  // Waiting loads are dropped; their onLoaded is not called.
  _pendingLoads.clear();
  // Mix_Quit is left out on purpose: sounds the game still holds free their decoder state later.
  if (!_resting) Mix_CloseAudio();
  _resting = false;
  // Needed after a rest too, which closes the mixer but not the subsystem.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerTaken = false;
}

std::shared_ptr<Sound> AudioDevice::loadSound(const std::string& path, std::string* error) {
  if (!_open) {
    setError(error, "the audio device is not open");
    return nullptr;
  }
  // Decoding converts to the mixer's format, which only an open mixer has.
  if (!wake()) {
    setError(error, "the audio output does not start");
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    const std::string why = Mix_GetError();
    log::warn(COMPONENT, "cannot load sound " + path + ": " + why);
    setError(error, why);
    return nullptr;
  }
  // The constructor is private with AudioDevice as a friend, so make_shared could not call it. The
  // Sound now owns the chunk.
  return std::shared_ptr<Sound>(new Sound(chunk, path, chunkDurationMs(*chunk)));
}

bool AudioDevice::loadSoundAsync(const std::string& path, std::function<void(std::shared_ptr<Sound>)> onLoaded) {
  if (!_open) return false;
  _pendingLoads.push_back({path, std::move(onLoaded)});
  return true;
}

// The chunk is in the mixer's format already, so the device's own values apply. At 16 bits and
// stereo a frame has 16 / 8 * 2 = 4 bytes; 176400 bytes are then 44100 frames, or 1000 ms at 44100
// Hz.
double AudioDevice::chunkDurationMs(const Mix_Chunk& chunk) const {
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(_format) / 8 * _outputChannels;
  if (bytesPerFrame <= 0 || _frequency <= 0) return 0;
  return static_cast<double>(chunk.alen / bytesPerFrame) * 1000.0 / _frequency;
}

// Finds a free channel but does not mark it. With none free the mixer doubles its channels, 16 to
// 32 and on up to MAX_CHANNELS, and running sounds go on; at the maximum the answer is -1.
int AudioDevice::takeFreeChannel() {
  const int free = _channels.firstFree();
  if (free >= 0) return free;
  const int count = _channels.count();
  if (count >= MAX_CHANNELS) return -1;
  const int grown = Mix_AllocateChannels(count * 2 < MAX_CHANNELS ? count * 2 : MAX_CHANNELS);
  _channels.resize(grown);
  return _channels.firstFree();
}

int AudioDevice::play(const Sound& sound, int repeats, double volume) {
  if (!_open || !wake()) return -1;
  const int channel = takeFreeChannel();
  if (channel < 0) {
    log::warn(COMPONENT,
              "all " + std::to_string(_channels.count()) + " channels are busy; " + sound.path() + " is not played");
    return -1;
  }
  // Set before the start, since the audio thread may mix the first samples at once, and the
  // channel still has the volume of its last sound.
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, sound._chunk, channelLoops(repeats)) < 0) {
    log::warn(COMPONENT, "cannot play " + sound.path() + ": " + Mix_GetError());
    return -1;
  }
  // Marked only after a successful start: a failed play sends no end notice that would release the
  // channel.
  _channels.take(channel);
  return channel;
}

// The halt queues a notice through the finished callback, and the channel stays taken until poll()
// delivers it. A second stop() before that still returns true.
bool AudioDevice::stop(int channel) {
  if (!_open || !_channels.isTaken(channel)) return false;
  Mix_HaltChannel(channel);
  return true;
}

bool AudioDevice::setVolume(int channel, double volume) {
  if (!_open || !_channels.isTaken(channel)) return false;
  Mix_Volume(channel, mixerVolume(volume));
  return true;
}

// A taken channel may have ended already with its notice still waiting, so the mixer is asked too.
bool AudioDevice::isPlaying(int channel) const {
  return _open && _channels.isTaken(channel) && Mix_Playing(channel) != 0;
}

std::shared_ptr<Music> AudioDevice::loadMusic(const std::string& path, std::string* error) {
  if (!_open) {
    setError(error, "the audio device is not open");
    return nullptr;
  }
  if (!wake()) {
    setError(error, "the audio output does not start");
    return nullptr;
  }
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (!music) {
    const std::string why = Mix_GetError();
    log::warn(COMPONENT, "cannot load music " + path + ": " + why);
    setError(error, why);
    return nullptr;
  }
  const double seconds = Mix_MusicDuration(music);
  return std::shared_ptr<Music>(new Music(music, path, seconds > 0 ? seconds * 1000.0 : -1));
}

bool AudioDevice::playMusic(const std::shared_ptr<Music>& music, double startMilliseconds, int repeats, double volume) {
  if (!_open || !music || !wake()) return false;
  // From here a failure leaves silence: the old piece is gone, and no finished notice comes for
  // it.
  haltMusic();
  const double startMs = startMilliseconds > 0 ? startMilliseconds : 0;
  Mix_VolumeMusic(mixerVolume(volume));
  // With a fade of 0 ms this is a plain start at a position, given in seconds: 1500 ms becomes
  // 1.5.
  if (Mix_FadeInMusicPos(music->_music, musicLoops(repeats), 0, startMs / 1000.0) != 0) {
    log::warn(COMPONENT, "cannot play music " + music->path() + ": " + Mix_GetError());
    return false;
  }
  // This share keeps the piece alive while it streams, even when the caller drops theirs.
  _currentMusic = music;
  _musicState = MusicState::Playing;
  _musicClock.start(startMs);
  return true;
}

void AudioDevice::haltMusic() {
  Mix_HaltMusic();
  // The halt's own finished callback carries the old epoch and is dropped.
  FinishedQueue::startNewMusicEpoch();
  _currentMusic.reset();
  _musicState = MusicState::Stopped;
  _musicClock.stop();
}

// Mix_PlayingMusic() counts paused music as playing, hence the state test. It turns 0 as soon as
// the piece ends, before poll() has set the state to Stopped.
bool AudioDevice::isMusicPlaying() const {
  if (!_open || _musicState != MusicState::Playing) return false;
  return Mix_PlayingMusic() != 0;
}

double AudioDevice::musicPositionMs() const {
  if (!_open || _musicState == MusicState::Stopped) return -1;
  if (_musicState == MusicState::Playing && Mix_PlayingMusic() == 0) return -1;  // just ended
  // Negative when the decoder cannot report a position; the music clock then estimates it.
  // _currentMusic is set here, as it is filled and emptied together with the state.
  const double seconds = Mix_GetMusicPosition(_currentMusic->_music);
  if (seconds >= 0) return seconds * 1000.0;
  return _musicClock.positionMs(_currentMusic->durationMs());
}

bool AudioDevice::pauseMusic() {
  if (!_open || _musicState != MusicState::Playing) return false;
  Mix_PauseMusic();
  _musicClock.pause();
  _musicState = MusicState::Paused;
  return true;
}

bool AudioDevice::resumeMusic() {
  if (!_open || _musicState != MusicState::Paused) return false;
  Mix_ResumeMusic();
  _musicClock.resume();
  _musicState = MusicState::Playing;
  return true;
}

bool AudioDevice::stopMusic() {
  if (!_open || _musicState == MusicState::Stopped) return false;
  haltMusic();
  return true;
}

bool AudioDevice::setMusicVolume(double volume) {
  if (!_open) return false;
  Mix_VolumeMusic(mixerVolume(volume));
  return true;
}

void AudioDevice::setOnChannelFinished(std::function<void(int channel)> handler) {
  _onChannelFinished = std::move(handler);
}

void AudioDevice::setOnMusicFinished(std::function<void()> handler) { _onMusicFinished = std::move(handler); }

// Notices come first, so that the channels they free can serve sounds started by a load's
// completion. The rest check comes last and sees whatever the handlers started. A handler may
// close the device, so the steps check _open themselves.
void AudioDevice::poll() {
  if (!_open) return;
  deliverFinishedNotices();
  completePendingLoads();
  restWhenSilent();
}

// While anything is busy, _silentSince moves along with the clock, so the difference grows only in
// unbroken silence: last busy at 100 s, the output rests at the first poll from 105 s on. Paused
// music and channels with an undelivered notice count as busy.
void AudioDevice::restWhenSilent() {
  if (!_open || _resting) return;
  bool busy = _musicState != MusicState::Stopped || Mix_Playing(-1) > 0;
  for (int channel = 0; !busy && channel < _channels.count(); ++channel) busy = _channels.isTaken(channel);
  const double now = _clock.now();
  if (busy || _silentSince < 0) {
    _silentSince = now;
    return;
  }
  if (now - _silentSince < SILENCE_BEFORE_REST) return;
  // Forgets waiting notices, but here no channel is taken and the music is stopped, so the game
  // misses none.
  FinishedQueue::uninstall();
  Mix_CloseAudio();
  _resting = true;
  log::debug(COMPONENT, "nothing plays: the output rests until the next sound");
}

bool AudioDevice::wake() {
  if (!_resting) return true;
  // Exactly the format of the first opening (SDL converts if the device now wants another), so
  // the sounds decoded for it play at their pitch.
  if (Mix_OpenAudioDevice(_frequency, _format, _outputChannels, BUFFER_FRAMES, nullptr, 0) != 0) {
    log::warn(COMPONENT, std::string("the audio output does not start again: ") + Mix_GetError());
    return false;
  }
  // A reopened mixer starts with SDL_mixer's default number of channels, while the table kept its
  // size over the rest; the two must match again.
  Mix_AllocateChannels(_channels.count());
  FinishedQueue::install();
  _resting = false;
  // Without this a wake for a mere load would rest again at the next poll, as the old silence has
  // long passed the limit.
  _silentSince = _clock.now();
  log::debug(COMPONENT, "the output plays again");
  return true;
}

void AudioDevice::deliverFinishedNotices() {
  for (const FinishedNotice& notice : FinishedQueue::drain()) {
    if (!_open) return;  // a handler closed the device
    if (notice.kind == FinishedNotice::Kind::Channel) {
      deliverChannelFinished(notice.channel);
    } else {
      deliverMusicFinished(notice.musicEpoch);
    }
  }
}

void AudioDevice::deliverChannelFinished(int channel) {
  // Only now may the channel carry a new sound.
  if (!_channels.release(channel)) return;
  // A copy: the handler may replace itself.
  if (auto handler = _onChannelFinished) handler(channel);
}

// Accepts only the end of the current piece: if one ends under epoch 4 and playMusic() moves on to
// 5 before the poll, its notice is dropped. The state is cleared before the handler runs, so the
// handler can start the next piece.
void AudioDevice::deliverMusicFinished(unsigned epoch) {
  if (epoch != FinishedQueue::musicEpoch() || _musicState == MusicState::Stopped) return;
  _currentMusic.reset();
  _musicState = MusicState::Stopped;
  _musicClock.stop();
  if (auto handler = _onMusicFinished) handler();
}

void AudioDevice::completePendingLoads() {
  // Loads requested by a completion wait for the next poll.
  std::vector<PendingLoad> loads;
  loads.swap(_pendingLoads);
  for (PendingLoad& load : loads) {
    if (!_open) return;
    // A failure is logged by loadSound and never completes.
    if (auto sound = loadSound(load.path)) {
      if (load.onLoaded) load.onLoaded(std::move(sound));
    }
  }
}

}  // namespace platform::audio
