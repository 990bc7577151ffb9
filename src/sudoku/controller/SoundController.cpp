/*
 * Plays one piece of music, any number of effects and one voice at a time on the audio device,
 * following the sound setting in gameConfig. A request first goes through the sound loader, and
 * the start methods run as its callback, so mute flags and volume are read when the sound is about
 * to start and not when it was asked for. Muting music stops the device but keeps the name and
 * position for resuming. The device's finish callbacks keep the channel lists current and restart
 * the music. wire must run before postConstruct, which reads gameConfig.
 */
#include "sudoku/controller/SoundController.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/context/Context.h"
#include "platform/core/Log.h"
#include "sudoku/events/SoundEvent.h"

namespace sudoku::controller {
namespace {

void forget(std::vector<int>& channels, int channel) {
  // remove only moves the kept entries forward; erase then cuts off the rest. A channel that is
  // not in the list changes nothing.
  channels.erase(std::remove(channels.begin(), channels.end(), channel), channels.end());
}

}  // namespace

SoundController::SoundController(platform::audio::AudioDevice& device, platform::anim::Juggler& juggler,
                                 const platform::io::AppDirectory& applicationDirectory)
    : _device(device), _juggler(juggler), _soundLoader(&device, applicationDirectory.root()) {
  _device.setOnChannelFinished([this](int channel) { onChannelFinished(channel); });
  _device.setOnMusicFinished([this] { onMusicFinished(); });
}

SoundController::~SoundController() {
  // Both callbacks capture this, and the device lives on after the controller, so they are
  // replaced with empty ones.
  _device.setOnChannelFinished({});
  _device.setOnMusicFinished({});
}

void SoundController::wire(platform::context::Wiring& wiring) {
  _dispatcher = &wiring.dispatcher();
  gameConfig = wiring.inject<model::GameConfig>();
  using events::SoundEvent;
  wiring.on<SoundEvent>(SoundEvent::PLAY_NEW_MUSIC,
                        [this](SoundEvent& e) { playMusic(e.sound, e.volume, e.position, e.forcePlay); });
  wiring.on<SoundEvent>(SoundEvent::PLAY_EFFECT, [this](SoundEvent& e) { playFx(e.sound, e.loop, e.delay); });
  wiring.on<SoundEvent>(SoundEvent::PLAY_VOICE, [this](SoundEvent& e) { playVoice(e.sound, e.loop, e.delay); });
  wiring.on<SoundEvent>(SoundEvent::UPDATE_AUDIOCONFIG, [this](SoundEvent& e) { updateAudioSetup(e); });
}

void SoundController::postConstruct() {
  const bool mute = !gameConfig->sound;
  _musicMute = mute;
  _fxMute = mute;
  _voiceMute = mute;
  setVolumeMusic(1);
  setVolumeFx(1);
  _musicPosition = 0;
  _soundsList.clear();
  _voicesList.clear();
}

// Music.

void SoundController::playMusic(const std::string& name, double volume, double position, bool forcePlay) {
  _soundLoader.loadSound(
      name, [this, name, volume, position, forcePlay] { startMusicRequest(name, volume, position, forcePlay); });
}

void SoundController::startMusicRequest(const std::string& name, double volume, double position, bool forcePlay) {
  if (!_soundLoader.getSound(name)) return;
  // The volume is applied even when the next line ignores the request because the piece is already
  // the chosen one.
  if (volume > 0) setVolumeMusic(volume);  // false for NaN as well
  if (!forcePlay && name == _musicSound) return;
  if (_musicChannel) _device.stopMusic();
  _musicChannel.reset();
  _musicSound = name;
  _musicPosition = position;
  startMusic(position, 0);
  // A piece requested while muted is started and paused straight away, which leaves its name and
  // position ready for resumeMusic.
  if (_musicMute) pauseMusic();
}

bool SoundController::startMusic(double position, int repeats) {
  auto piece = musicPiece(_musicSound);
  if (!piece || !_device.playMusic(piece, position, repeats, _musicTransform)) return false;
  _musicChannel = std::move(piece);
  return true;
}

std::shared_ptr<platform::audio::Music> SoundController::musicPiece(const std::string& name) {
  auto cached = _musicPieces.find(name);
  if (cached != _musicPieces.end()) return cached->second;
  auto sound = _soundLoader.getSound(name);
  if (!sound) return nullptr;
  // Loaded once for each name and then reused; a failed load is not stored, so the next request
  // tries again.
  auto piece = _device.loadMusic(sound->path());
  if (piece) _musicPieces[name] = piece;
  return piece;
}

void SoundController::onMusicFinished() {
  // An empty channel means that the music was stopped or paused on purpose, so it must not start
  // over.
  if (!_musicChannel) return;
  _musicChannel.reset();
  // Each time a pass ends the piece starts over, so the music never runs out.
  startMusic(0, MUSIC_REPEATS);
}

void SoundController::pauseMusic() {
  if (!_musicChannel) return;
  const double position = _device.musicPositionMs();
  // A negative position from the device is stored as 0, so resuming then starts from the
  // beginning.
  _musicPosition = position >= 0 ? position : 0;
  _device.stopMusic();
  _musicChannel.reset();
}

void SoundController::resumeMusic() {
  if (_musicSound.empty()) return;
  // NaN stands for "leave the volume alone", as it fails the volume > 0 test. The request has to
  // be forced, because the name still equals _musicSound and would otherwise be ignored.
  playMusic(_musicSound, std::numeric_limits<double>::quiet_NaN(), _musicPosition, true);
}

void SoundController::stopMusic() {
  if (_musicChannel) _device.stopMusic();
  _musicChannel.reset();
  // Clearing the name is what sets this apart from pauseMusic: resumeMusic has nothing to return
  // to afterwards.
  _musicSound.clear();
}

void SoundController::setMuteMusic(bool mute) {
  _musicMute = mute;
  if (mute) {
    pauseMusic();
  } else {
    resumeMusic();
  }
}

void SoundController::setVolumeMusic(double volume) {
  _musicTransform = volume * MASTER_VOLUME;
  if (_musicChannel) _device.setMusicVolume(_musicTransform);
}

// Effects and voice.

void SoundController::playFx(const std::string& name, int loop, int delay) {
  _soundLoader.loadSound(name, [this, name, loop, delay] { startEffect(name, loop, delay); });
}

void SoundController::startEffect(const std::string& name, int loop, int delay) {
  if (delay > 0) {
    // The request is made again with delay 0 once the time is up, so the mute setting that counts
    // is the one at that later moment.
    later(delay, [this, name, loop] { playFx(name, loop, 0); });
    return;
  }
  auto sound = _soundLoader.getSound(name);
  // The setting counts when the effect would start; a muted one is dropped, not queued.
  if (!sound || _fxMute) return;
  const int channel = _device.play(*sound, loop, _fxTransform);
  // A negative channel means that the device did not start the sound, so there is nothing to
  // track.
  if (channel >= 0) _soundsList.push_back(channel);
}

void SoundController::playVoice(const std::string& name, int loop, int delay) {
  _soundLoader.loadSound(name, [this, name, loop, delay] { startVoice(name, loop, delay); });
}

void SoundController::startVoice(const std::string& name, int loop, int delay) {
  if (delay > 0) {
    later(delay, [this, name, loop] { playVoice(name, loop, 0); });
    return;
  }
  auto sound = _soundLoader.getSound(name);
  if (!sound) return;
  // Comes before the mute test, so a new voice request silences the previous voice even when it is
  // not played itself.
  stopVoices();
  if (_voiceMute) return;
  const int channel = _device.play(*sound, loop, _fxTransform);
  if (channel >= 0) _voicesList.push_back(channel);
}

void SoundController::stopVoices() {
  std::vector<int> voices;
  // The list is emptied before the device is called, so a finish report arriving during stop
  // changes _voicesList and not the vector being walked.
  voices.swap(_voicesList);
  for (int channel : voices) _device.stop(channel);
}

void SoundController::later(int seconds, std::function<void()> call) {
  // The juggler may hold the call longer than the controller exists. The weak pointer does not
  // prolong that life, and once it has expired the call does nothing.
  std::weak_ptr<char> alive = _lifetime;
  auto guarded = [alive, call = std::move(call)] {
    if (!alive.expired()) call();
  };
  _juggler.delayCall(seconds, std::move(guarded));
}

void SoundController::onChannelFinished(int channel) {
  // The device reports just a number, so both lists are searched for it.
  forget(_soundsList, channel);
  forget(_voicesList, channel);
}

// The sound setting.

void SoundController::updateAudioSetup(platform::scene::Event& event) {
  (void)event;
  const bool sound = gameConfig->sound;
  // A flag equal to the setting disagrees with it; only those change, so the music is paused or
  // resumed only when its state really changes.
  if (_fxMute == sound) setMuteFx(!sound);
  // With sound switched on (true) and the music still muted (true), the two are equal and
  // setMuteMusic(false) resumes it; a second update finds false against true and leaves the music
  // playing undisturbed.
  if (_musicMute == sound) setMuteMusic(!sound);
  if (_voiceMute == sound) setMuteVoice(!sound);
}

}  // namespace sudoku::controller
