#pragma once
// The invite popup's own pictures: the atlas Share.png with its map Share.xml in the application
// directory, read on the first request and kept under the name "share" from then on.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/TextureAtlas.h"
#include "platform/io/AppDirectory.h"
#include "platform/scene/Texture.h"

namespace mobile::share {

class ShareAssets {
 public:
  static constexpr const char* CACHE_NAME = "share";
  static constexpr const char* ATLAS_MAP = "Share.xml";
  static constexpr const char* ATLAS_PICTURE = "Share.png";

  explicit ShareAssets(const platform::io::AppDirectory& appDirectory);

  // A region of the popup's atlas; null (and a log line) when the atlas or the region is missing.
  std::shared_ptr<platform::scene::Texture> getTexture(const std::string& name);

 private:
  const platform::assets::TextureAtlas* atlas();

  const platform::io::AppDirectory& _appDirectory;
  // By cache name; an atlas that could not be read is remembered as absent, so it is read once.
  std::map<std::string, std::optional<platform::assets::TextureAtlas>> _cache;
};

}  // namespace mobile::share
