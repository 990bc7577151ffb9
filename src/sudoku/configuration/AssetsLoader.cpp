/*
 * Keeps one loader state for the whole program: the asset manager, the dispatcher and the
 * application directory. create has to come before loadAssets, and so does init if the names are
 * to resolve against the application directory. A load sends the started event, then progress for
 * each reported ratio, and the completed event once the ratio reaches 1.
 */
#include "sudoku/configuration/AssetsLoader.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace sudoku::configuration {
namespace {

using events::AssetsLoaderEvent;

struct LoaderState {
  std::unique_ptr<platform::assets::AssetManager> manager;
  platform::scene::EventDispatcher* dispatcher = nullptr;
  platform::io::AppDirectory directory{"."};
  // These events are used again for each dispatch, so a listener that needs a ratio later has to
  // copy the value.
  AssetsLoaderEvent started{AssetsLoaderEvent::ASSETS_STARTED};
  AssetsLoaderEvent progress{AssetsLoaderEvent::ASSETS_PROGRESS};
  AssetsLoaderEvent completed{AssetsLoaderEvent::ASSETS_COMPLETED};
};

LoaderState& state() {
  static LoaderState s;
  return s;
}

}  // namespace

void AssetsLoader::create(platform::scene::EventDispatcher* dispatcher, double scaleFactor, bool useMipmaps,
                          std::function<void()> onTexturesRestored) {
  auto& s = state();
  // Replaces the manager of an earlier create, so pointers taken from assetManager() before are no
  // longer valid.
  s.manager = std::make_unique<platform::assets::AssetManager>(scaleFactor, useMipmaps);
#ifndef NDEBUG
  s.manager->setVerbose(true);
#endif
  // SDL keeps textures across a lost device on the desktop; the pixels stay in memory, so a
  // restore needs no reload and the callback has nothing to wait for.
  (void)onTexturesRestored;
  s.dispatcher = dispatcher;
}

void AssetsLoader::init(const platform::io::AppDirectory& applicationDirectory) {
  state().directory = applicationDirectory;
}

const platform::io::AppDirectory& AssetsLoader::applicationDirectory() { return state().directory; }

platform::assets::AssetManager* AssetsLoader::assetManager() { return state().manager.get(); }

// The directory stays as init set it.
void AssetsLoader::reset() {
  auto& s = state();
  s.manager.reset();
  s.dispatcher = nullptr;
}

void AssetsLoader::loadAssets(const std::vector<std::string>& assets, std::function<void()> onComplete,
                              std::function<void(double)> onProgress) {
  auto& s = state();
  if (!s.dispatcher || !s.manager) throw std::logic_error("Dispatcher not null");
  // Drops names still queued, so this load covers just the given assets.
  s.manager->purgeQueue();
  for (const auto& name : assets) s.manager->enqueue((s.directory.root() / name).string());
  s.dispatcher->dispatchEvent(s.started);
  s.manager->loadQueue([onComplete, onProgress](double ratio) {
    auto& st = state();
    st.progress.value = ratio;
    st.dispatcher->dispatchEvent(st.progress);
    if (onProgress) onProgress(ratio);
    // At 0.5 just progress is reported; at 1 the order is progress event, onProgress, completed
    // event, onComplete.
    if (ratio >= 1) {
      st.completed.value = ratio;
      st.dispatcher->dispatchEvent(st.completed);
      if (onComplete) onComplete();
    }
  });
}

}  // namespace sudoku::configuration
