#include "sudoku/utils/AsyncSoundLoader.h"

#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace sudoku::utils {
namespace {

constexpr const char* COMPONENT = "AsyncSoundLoader";

// Held by the completion handed to the device. The device drops a load that fails without
// calling it, so the last copy going away unanswered is how the loader learns of the failure.
class LoadEnd {
 public:
  explicit LoadEnd(std::function<void()> onFailed) : _onFailed(std::move(onFailed)) {}
  ~LoadEnd() {
    if (_onFailed) _onFailed();
  }
  LoadEnd(const LoadEnd&) = delete;
  LoadEnd& operator=(const LoadEnd&) = delete;
  void answered() { _onFailed = nullptr; }

 private:
  std::function<void()> _onFailed;
};

std::string fillPattern(std::string_view pattern, const std::string& name) {
  std::string text(pattern);
  const auto slot = text.find("{}");
  if (slot != std::string::npos) text.replace(slot, 2, name);
  return text;
}

}  // namespace

AsyncSoundLoader::AsyncSoundLoader(platform::audio::AudioDevice* device, std::filesystem::path applicationDirectory)
    : _device(device), _applicationDirectory(std::move(applicationDirectory)) {}

std::filesystem::path AsyncSoundLoader::addressOf(const std::string& name) const {
  return _applicationDirectory / fillPattern(URL_PATTERN, name);
}

void AsyncSoundLoader::loadSound(const std::string& name, OnComplete onComplete) {
  auto found = _sounds.find(name);
  if (found != _sounds.end()) {
    Entry& entry = found->second;
    if (entry.sound) {
      if (onComplete) onComplete();
    } else if (entry.failed) {
      // Never answered; dropping it here keeps nothing for a sound that will not come.
    } else {
      // Still loading (or never will): answer together with the first request.
      entry.waiting.push_back(std::move(onComplete));
    }
    return;
  }
  _sounds[name].waiting.push_back(std::move(onComplete));
  startLoading(name);
}

void AsyncSoundLoader::startLoading(const std::string& name) {
  const std::string address = addressOf(name).string();
  platform::log::info(COMPONENT, address);
  std::weak_ptr<char> alive = _lifetime;
  auto end = std::make_shared<LoadEnd>([this, alive, name] {
    if (!alive.expired()) onFailed(name);
  });
  auto completed = [this, alive, name, end](std::shared_ptr<platform::audio::Sound> sound) {
    if (alive.expired()) return;
    if (sound) end->answered();
    onLoaded(name, std::move(sound));
  };
  end.reset();
  if (!_device || !_device->loadSoundAsync(address, std::move(completed))) {
    platform::log::warn(COMPONENT, "no audio device; " + name + " stays silent");
    onFailed(name);
  }
}

void AsyncSoundLoader::onLoaded(const std::string& name, std::shared_ptr<platform::audio::Sound> sound) {
  auto found = _sounds.find(name);
  if (found == _sounds.end() || !sound) return;
  Entry& entry = found->second;
  entry.sound = std::move(sound);
  // A callback may ask for more sounds; the list it would add to is already taken.
  std::vector<OnComplete> waiting;
  waiting.swap(entry.waiting);
  for (OnComplete& onComplete : waiting) {
    if (onComplete) onComplete();
  }
}

void AsyncSoundLoader::onFailed(const std::string& name) {
  auto found = _sounds.find(name);
  if (found == _sounds.end() || found->second.sound || found->second.failed) return;
  Entry& entry = found->second;
  entry.failed = true;
  // Let go outside the entry: a callback's captures may ask the loader for sounds as they go.
  std::vector<OnComplete> dropped;
  dropped.swap(entry.waiting);
}

std::shared_ptr<platform::audio::Sound> AsyncSoundLoader::getSound(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto found = _sounds.find(name);
  return found == _sounds.end() ? nullptr : found->second.sound;
}

}  // namespace sudoku::utils
