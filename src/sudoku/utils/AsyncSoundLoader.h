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
  // for the same load. A file that cannot be loaded never completes, for this request or any
  // later one of the same name.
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
  };

  void startLoading(const std::string& name);
  void onLoaded(const std::string& name, std::shared_ptr<platform::audio::Sound> sound);

  platform::audio::AudioDevice* _device;
  std::filesystem::path _applicationDirectory;
  std::map<std::string, Entry> _sounds;
  // Loads still queued on the device when the loader goes away must not reach it.
  std::shared_ptr<char> _lifetime = std::make_shared<char>();
};

}  // namespace sudoku::utils
