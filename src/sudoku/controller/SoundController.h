#pragma once
// Plays every sound of the game on request from the bus: music (one piece, looping endlessly),
// effects (any number at once, each optionally repeated and delayed) and voice (one at a time,
// a new voice cuts the running one). The sound setting mutes all three.
//
// It plays through the audio device, times delays on the frame clock's juggler and reads
// "sounds/<name>.mp3" from the application directory; the device and the juggler must outlive it.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Music.h"
#include "platform/context/Component.h"
#include "platform/io/AppDirectory.h"
#include "platform/scene/Event.h"
#include "platform/scene/EventDispatcher.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/utils/AsyncSoundLoader.h"

namespace sudoku::controller {

class SoundController : public platform::context::Component {
 public:
  // Every applied volume is the requested one times this.
  static constexpr double MASTER_VOLUME = 0.5;
  // The repeat count of the music after its first pass: endless in practice.
  static constexpr int MUSIC_REPEATS = 2147483647;

  SoundController(platform::audio::AudioDevice& device, platform::anim::Juggler& juggler,
                  const platform::io::AppDirectory& applicationDirectory);
  ~SoundController() override;
  SoundController(const SoundController&) = delete;
  SoundController& operator=(const SoundController&) = delete;

  void wire(platform::context::Wiring& wiring) override;
  // Reads the sound setting, which the game controller has loaded by now.
  void postConstruct() override;

  // Bus handlers. A volume that is not a number, or 0, keeps the current music volume.
  void playMusic(const std::string& name, double volume, double position, bool forcePlay);
  void playFx(const std::string& name, int loop, int delay);
  void playVoice(const std::string& name, int loop, int delay);
  void updateAudioSetup(platform::scene::Event& event);

  void pauseMusic();
  void resumeMusic();
  void stopMusic();

  bool muteMusic() const { return _musicMute; }
  // Pauses or resumes the music at once.
  void setMuteMusic(bool mute);
  bool muteFx() const { return _fxMute; }
  void setMuteFx(bool mute) { _fxMute = mute; }
  bool muteVoice() const { return _voiceMute; }
  void setMuteVoice(bool mute) { _voiceMute = mute; }

  // 0 to 1, as requested; what the device gets is MASTER_VOLUME times that.
  double volumeMusic() const { return _musicTransform / MASTER_VOLUME; }
  // Also changes the running music.
  void setVolumeMusic(double volume);
  double volumeFx() const { return _fxTransform / MASTER_VOLUME; }
  void setVolumeFx(double volume) { _fxTransform = volume * MASTER_VOLUME; }

  // What is playing, for whoever needs to look.
  const std::vector<int>& effectChannels() const { return _soundsList; }
  const std::vector<int>& voiceChannels() const { return _voicesList; }
  const std::string& currentMusic() const { return _musicSound; }
  const utils::AsyncSoundLoader& soundLoader() const { return _soundLoader; }
  // The bus, kept from wiring; the controller only listens.
  platform::scene::EventDispatcher* dispatcher() const { return _dispatcher; }

  std::shared_ptr<model::GameConfig> gameConfig;

 private:
  void startMusicRequest(const std::string& name, double volume, double position, bool forcePlay);
  void startEffect(const std::string& name, int loop, int delay);
  void startVoice(const std::string& name, int loop, int delay);
  bool startMusic(double position, int repeats);
  std::shared_ptr<platform::audio::Music> musicPiece(const std::string& name);
  void stopVoices();
  void later(int seconds, std::function<void()> call);
  void onChannelFinished(int channel);
  void onMusicFinished();

  platform::audio::AudioDevice& _device;
  platform::anim::Juggler& _juggler;
  platform::scene::EventDispatcher* _dispatcher = nullptr;

  bool _musicMute = true;
  bool _fxMute = true;
  bool _voiceMute = true;
  std::string _musicSound;
  // The piece the device is playing for us; null while paused or stopped.
  std::shared_ptr<platform::audio::Music> _musicChannel;
  double _musicPosition = 0;
  double _musicTransform = MASTER_VOLUME;
  double _fxTransform = MASTER_VOLUME;
  std::vector<int> _soundsList;
  std::vector<int> _voicesList;
  utils::AsyncSoundLoader _soundLoader;
  // Music is streamed from the same files the loader has read.
  std::map<std::string, std::shared_ptr<platform::audio::Music>> _musicPieces;
  // Delayed calls still waiting on the juggler must not reach a controller that is gone.
  std::shared_ptr<char> _lifetime = std::make_shared<char>();
};

}  // namespace sudoku::controller
