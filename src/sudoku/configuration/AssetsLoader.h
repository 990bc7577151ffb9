#pragma once
// Loads the texture atlas at start-up and reports its progress as events on a dispatcher.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/io/AppDirectory.h"
#include "platform/scene/EventDispatcher.h"
#include "sudoku/events/AssetsLoaderEvent.h"

namespace sudoku::configuration {

class AssetsLoader {
 public:
  // Makes the asset manager and remembers the dispatcher that hears the progress.
  static void create(platform::scene::EventDispatcher* dispatcher, double scaleFactor = 1, bool useMipmaps = false,
                     std::function<void()> onTexturesRestored = {});
  // Throws std::logic_error("Dispatcher not null") when create was not called first.
  static void loadAssets(const std::vector<std::string>& assets, std::function<void()> onComplete = {},
                         std::function<void(double)> onProgress = {});
  // The folder the names are resolved against: the application directory, given at start-up.
  static void init(const platform::io::AppDirectory& applicationDirectory);
  static const platform::io::AppDirectory& applicationDirectory();
  static platform::assets::AssetManager* assetManager();
  // Forgets everything (tests).
  static void reset();
};

}  // namespace sudoku::configuration
