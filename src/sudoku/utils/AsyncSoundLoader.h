#pragma once
// Loads sound files on demand from the application directory and keeps them for the whole run.
// A name is loaded once; whoever asks for it again is answered from memory.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Sound.h"

namespace sudoku::utils {

class AsyncSoundLoader {
 public:
  // Where a name's file lives, "{}" standing for the name.
  static constexpr const char* URL_PATTERN = "sounds/{}.mp3";

  using OnComplete = std::function<void()>;

  // `device` may be null or closed: then nothing ever loads and nothing completes.
  AsyncSoundLoader(platform::audio::AudioDevice* device, std::filesystem::path applicationDirectory);
  AsyncSoundLoader(const AsyncSoundLoader&) = delete;
  AsyncSoundLoader& operator=(const AsyncSoundLoader&) = delete;

  // Calls `onComplete` once the sound of `name` is in memory: at once when it is already, on
  // the device's next poll() for a new name. Requests made while the file is still loading wait
  // for the same load. A file that cannot be loaded (or a missing device) never completes, for
  // this request or any later one of the same name: the waiting callbacks are let go when the
  // load fails, and later ones are let go at once, so asking again and again keeps nothing.
  void loadSound(const std::string& name, OnComplete onComplete);

  // The loaded sound of that name, or null (empty name, never requested, not loaded yet, or
  // failed).
  std::shared_ptr<platform::audio::Sound> getSound(const std::string& name) const;

  // The file a name is loaded from.
  std::filesystem::path addressOf(const std::string& name) const;

 private:
  struct Entry {
    std::shared_ptr<platform::audio::Sound> sound;
    std::vector<OnComplete> waiting;
    // The load ended without a sound; it is not tried again.
    bool failed = false;
  };

  void startLoading(const std::string& name);
  void onLoaded(const std::string& name, std::shared_ptr<platform::audio::Sound> sound);
  void onFailed(const std::string& name);

  platform::audio::AudioDevice* _device;
  std::filesystem::path _applicationDirectory;
  std::map<std::string, Entry> _sounds;
  // Loads still queued on the device when the loader goes away must not reach it.
  std::shared_ptr<char> _lifetime = std::make_shared<char>();
};

}  // namespace sudoku::utils
