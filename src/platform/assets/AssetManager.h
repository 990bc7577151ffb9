#pragma once
// Loads pictures, atlases and XML files one per main-loop turn, reporting progress, and serves
// them by name (the file name without folder, extension and resolution suffix). A picture
// named "Name@2x.png" is a texture of scale 2 served as "Name"; others get the manager's scale
// factor. A picture with a dark twin beside it ("Name-dark.png", "Name-dark@2x.png") is loaded
// in the look in force and can show either (Texture::showLook). Pictures are decoded on a thread of their own, so the
// loop goes on drawing meanwhile; their textures, the progress and the completion are made and called on the event
// thread.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/TextureAtlas.h"
#include "platform/core/Look.h"
#include "platform/scene/Texture.h"

namespace platform::assets {

class AssetManager {
 public:
  explicit AssetManager(double scaleFactor = 1, bool useMipmaps = false);
  // Waits for a picture being decoded (its result is then dropped).
  ~AssetManager();
  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;

  // Paths of files to load: .png pictures, .xml atlas maps or other XML, .fnt font descriptors.
  // A compressed-texture name (.atf) stands for the PNG of the same name.
  void enqueue(const std::string& path);
  void purgeQueue();
  int queueLength() const { return static_cast<int>(_queue.size()); }

  // Loads the queue on the main loop's next turns; `onProgress` gets a ratio after each file,
  // 1 at the end. Missing or broken files are logged and skipped, so loading always ends.
  void loadQueue(std::function<void(double ratio)> onProgress);
  bool isLoading() const { return _loading; }

  std::shared_ptr<scene::Texture> getTexture(const std::string& name) const;
  // Atlas regions (and pictures) whose names start with `prefix`, in name order.
  std::vector<std::shared_ptr<scene::Texture>> getTextures(const std::string& prefix) const;
  const TextureAtlas* getTextureAtlas(const std::string& name) const;
  // The text of a loaded XML file that is not an atlas (font descriptors, for instance).
  const std::string* getXml(const std::string& name) const;

  // Verbose logs every file.
  void setVerbose(bool on) { _verbose = on; }
  double scaleFactor() const { return _scaleFactor; }
  bool useMipmaps() const { return _useMipmaps; }

 private:
  void loadNext();
  void postNext();
  // True when the file is being decoded elsewhere and finishes in pictureDecoded.
  bool loadFile(const std::string& path);
  // `twinDecoded`: the picture has a dark twin, and this is the look whose file was decoded.
  void pictureDecoded(const std::string& path, std::shared_ptr<Image> image, const std::string& error,
                      std::optional<Look> twinDecoded);
  void fileDone();
  void resolvePendingAtlases();

  double _scaleFactor;
  bool _useMipmaps;
  bool _verbose = false;
  bool _loading = false;
  std::vector<std::string> _queue;
  size_t _total = 0, _done = 0;
  std::function<void(double)> _onProgress;
  std::map<std::string, std::shared_ptr<scene::Texture>> _textures;
  std::map<std::string, TextureAtlas> _atlases;
  std::map<std::string, std::string> _xmls;
  std::map<std::string, std::string> _pendingAtlasXml;  // atlas maps waiting for their picture
  // Posted turns hold this weakly, so a manager destroyed mid-load is never touched again.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  std::thread _decoder;  // the picture being decoded, if any
};

// "dir/Name.ext" → "Name"; "dir/Name@2x.ext" → "Name" too.
std::string assetName(const std::string& path);
// The resolution a file name says: 2 for "Name@2x.png", 1.5 for "Name@1.5x.xml"; none without
// such a suffix.
std::optional<double> assetScale(const std::string& path);

}  // namespace platform::assets
