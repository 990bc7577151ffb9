#include "sudoku/utils/AsyncSoundLoader.h"

#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace sudoku::utils {
namespace {

constexpr const char* COMPONENT = "AsyncSoundLoader";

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
  auto completed = [this, alive, name](std::shared_ptr<platform::audio::Sound> sound) {
    if (alive.expired()) return;
    onLoaded(name, std::move(sound));
  };
  if (!_device || !_device->loadSoundAsync(address, std::move(completed))) {
    platform::log::warn(COMPONENT, "no audio device; " + name + " stays silent");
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

std::shared_ptr<platform::audio::Sound> AsyncSoundLoader::getSound(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto found = _sounds.find(name);
  return found == _sounds.end() ? nullptr : found->second.sound;
}

}  // namespace sudoku::utils
