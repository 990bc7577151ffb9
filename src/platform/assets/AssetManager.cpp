/*
 * Works through a queue of files, one per turn of the main queue, and stores the results by asset
 * name. Each turn takes a path in loadNext: text files finish at once, while pictures go to a
 * decoder thread whose result returns through pictureDecoded. Both ways end in fileDone, which
 * reports progress and posts the next turn. Atlas maps wait until the queue is empty, because
 * their picture may be loaded after them. The maps and the queue are touched on the event thread
 * alone, so they need no lock.
 */
#include "platform/assets/AssetManager.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/Look.h"
#include "platform/core/TaskQueue.h"
#include "platform/io/FileBytes.h"

namespace platform::assets {
namespace {

constexpr const char* kLog = "AssetManager";

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The atlas map and the font descriptors are tens of kilobytes; this is far above any real one.
constexpr std::size_t kMaxTextBytes = 8 * 1024 * 1024;

}  // namespace

namespace {
// Where a "@<number>x" suffix starts in a file's stem, with its number.
std::optional<std::pair<std::size_t, double>> scaleSuffix(const std::string& stem) {
  // For "Name@2x", at is 4 and the length 7, so the number is the single character "2". A stem
  // that begins with "@", or has nothing between "@" and "x", has no suffix.
  const auto at = stem.rfind('@');
  if (at == std::string::npos || at == 0 || stem.size() < at + 3 || stem.back() != 'x') return std::nullopt;
  const std::string number = stem.substr(at + 1, stem.size() - at - 2);
  // Only digits and dots reach strtod, which would otherwise also accept signs, exponents,
  // hexadecimal and "inf".
  if (number.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // Refuses what strtod reads only in part, such as "1.2.3", and a scale of zero, by which sizes
  // could not be divided.
  if (end != number.c_str() + number.size() || !(value > 0) || !std::isfinite(value)) return std::nullopt;
  return std::make_pair(at, value);
}
}  // namespace

std::string assetName(const std::string& path) {
  std::string stem = std::filesystem::path(path).stem().string();
  if (const auto suffix = scaleSuffix(stem)) stem.resize(suffix->first);
  return stem;
}

std::optional<double> assetScale(const std::string& path) {
  const auto suffix = scaleSuffix(std::filesystem::path(path).stem().string());
  if (!suffix) return std::nullopt;
  return suffix->second;
}

AssetManager::AssetManager(double scaleFactor, bool useMipmaps) : _scaleFactor(scaleFactor), _useMipmaps(useMipmaps) {}

AssetManager::~AssetManager() {
  // The decoder holds nothing of ours; its delivered result finds `_alive` gone.
  _alive.reset();
  // Needed even when the thread has finished its work: destroying a std::thread that is still
  // joinable ends the program.
  if (_decoder.joinable()) _decoder.join();
}

void AssetManager::enqueue(const std::string& path) {
  if (endsWith(path, ".atf")) {
    _queue.push_back(path.substr(0, path.size() - 4) + ".png");
  } else {
    _queue.push_back(path);
  }
}

// Drops only the files not yet started. A picture being decoded is still delivered, and the load
// then ends normally with a progress of 1.
void AssetManager::purgeQueue() { _queue.clear(); }

void AssetManager::loadQueue(std::function<void(double)> onProgress) {
  _onProgress = std::move(onProgress);
  _total = _queue.size();
  _done = 0;
  _loading = true;
  postNext();
}

void AssetManager::postNext() {
  std::weak_ptr<int> alive = _alive;
  // The turn may run after the manager is gone, so it tests the weak pointer before it touches any
  // member.
  mainQueue().post([this, alive] {
    if (!alive.expired()) loadNext();
  });
}

void AssetManager::loadNext() {
  if (_queue.empty()) {
    // The atlases are made before the final report, so their regions can be fetched from inside
    // the callback; isLoading is already false there.
    resolvePendingAtlases();
    _loading = false;
    if (_onProgress) _onProgress(1.0);
    return;
  }
  const std::string path = _queue.front();
  _queue.erase(_queue.begin());
  // fileDone must run once per file, or the chain of turns would stop or double. For a picture on
  // the decoder thread, pictureDecoded calls it instead.
  if (!loadFile(path)) fileDone();
}

void AssetManager::fileDone() {
  ++_done;
  // With four files this reports 0.25, 0.5 and 0.75. The last file reports nothing here, since
  // loadNext sends the 1 once the atlases are ready.
  if (!_queue.empty() && _onProgress) _onProgress(static_cast<double>(_done) / static_cast<double>(_total));
  postNext();
}

bool AssetManager::loadFile(const std::string& path) {
  const std::string name = assetName(path);
  if (_verbose) log::debug(kLog, "loading " + path);
  if (endsWith(path, ".png")) {
    // The previous picture's thread has delivered already: it ends at once.
    if (_decoder.joinable()) _decoder.join();
    std::weak_ptr<int> alive = _alive;
    // A picture with a dark twin beside it (same size, other pixels) can show either look; the
    // one in force is decoded now, the other read when the look changes.
    const std::string darkPath = lookFile(path, Look::Dark);
    std::error_code ec;
    const bool twin = std::filesystem::is_regular_file(darkPath, ec);
    const Look look = twin ? LookState::current() : Look::Light;
    const std::string decoded = look == Look::Dark ? darkPath : path;
    mainQueue().workBegins();
    // The look is captured along with the path, so if it changes during decoding the texture is
    // still told which file its pixels came from.
    _decoder = std::thread([this, alive, path, decoded, twin, look] {
      auto image = std::make_shared<Image>();
      std::string error;
      // A null image is how failure reaches pictureDecoded.
      if (!loadPng(decoded, *image, error)) image.reset();
      // Only the event thread touches the manager, and only while it lives.
      mainQueue().deliver([this, alive, path, image, error, twin, look] {
        if (!alive.expired()) pictureDecoded(path, image, error, twin ? std::optional<Look>(look) : std::nullopt);
      });
    });
    return true;
  }
  std::string error;
  auto read = io::readFileText(path, error, kMaxTextBytes);
  if (!read) {
    log::error(kLog, "cannot read " + path + ": " + error);
    return false;
  }
  std::string text = std::move(*read);
  // The content decides, not the extension: atlas maps are set aside for their picture, and other
  // text is served by getXml.
  if (text.find("<TextureAtlas") != std::string::npos) {
    _pendingAtlasXml[name] = std::move(text);
  } else {
    _xmls[name] = std::move(text);
  }
  // False means that nothing is left to wait for, not that the file failed.
  return false;
}

void AssetManager::pictureDecoded(const std::string& path, std::shared_ptr<Image> image, const std::string& error,
                                  std::optional<Look> twinDecoded) {
  if (!image) {
    log::error(kLog, "cannot load picture " + path + ": " + error);
  } else {
    // Once uploaded, the pixels are let go; a lost graphics device or a new look reads them again
    // from the file.
    auto readerOf = [](std::string file) {
      return [file](Image& out) {
        std::string ignored;
        return loadPng(file, out, ignored);
      };
    };
    const double scale = assetScale(path).value_or(_scaleFactor);
    _textures[assetName(path)] = twinDecoded
                                     ? scene::Texture::fromImage(std::move(*image), true, scale, readerOf(path),
                                                                 readerOf(lookFile(path, Look::Dark)), *twinDecoded)
                                     : scene::Texture::fromImage(std::move(*image), true, scale, readerOf(path));
  }
  // Called after a failure too, so a broken picture does not hold up the rest of the queue.
  fileDone();
}

void AssetManager::resolvePendingAtlases() {
  for (auto& [name, xml] : _pendingAtlasXml) {
    auto texture = getTexture(name);
    if (!texture) {
      log::error(kLog, "atlas map " + name + " has no picture; its regions are unavailable");
      continue;
    }
    std::string error;
    auto atlas = TextureAtlas::parse(xml, texture, error);
    if (!atlas) {
      log::error(kLog, "atlas map " + name + " is broken: " + error);
      continue;
    }
    // An atlas can come back together with a message, which then lists the entries it left out.
    if (!error.empty()) log::warn(kLog, "atlas map " + name + ": " + error);
    // emplace keeps an atlas already stored under this name, whereas a reloaded picture replaces
    // the earlier one.
    _atlases.emplace(name, std::move(*atlas));
  }
  _pendingAtlasXml.clear();
}

std::shared_ptr<scene::Texture> AssetManager::getTexture(const std::string& name) const {
  // A picture of its own takes precedence over an atlas region of the same name.
  if (auto it = _textures.find(name); it != _textures.end()) return it->second;
  for (const auto& [atlasName, atlas] : _atlases) {
    if (auto t = atlas.getTexture(name)) return t;
  }
  return nullptr;
}

std::vector<std::shared_ptr<scene::Texture>> AssetManager::getTextures(const std::string& prefix) const {
  std::map<std::string, std::shared_ptr<scene::Texture>> found;
  for (const auto& [atlasName, atlas] : _atlases) {
    for (const auto& n : atlas.names()) {
      if (n.compare(0, prefix.size(), prefix) == 0) found[n] = atlas.getTexture(n);
    }
  }
  // Pictures go in after the regions, so a picture replaces a region of the same name, in line
  // with getTexture.
  for (const auto& [n, t] : _textures) {
    if (n.compare(0, prefix.size(), prefix) == 0) found[n] = t;
  }
  std::vector<std::shared_ptr<scene::Texture>> out;
  for (auto& [n, t] : found) out.push_back(t);
  return out;
}

const TextureAtlas* AssetManager::getTextureAtlas(const std::string& name) const {
  auto it = _atlases.find(name);
  // The pointer refers into the map, whose nodes do not move when others are added; it must not
  // outlive the manager.
  return it == _atlases.end() ? nullptr : &it->second;
}

const std::string* AssetManager::getXml(const std::string& name) const {
  auto it = _xmls.find(name);
  return it == _xmls.end() ? nullptr : &it->second;
}

}  // namespace platform::assets
