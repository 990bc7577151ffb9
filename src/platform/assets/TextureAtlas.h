#pragma once
// A texture atlas: one picture and a map of named regions (the Sparrow/Starling XML form:
// <TextureAtlas imagePath=".."><SubTexture name=".." x=".." y=".." width=".." height=".."/>).
// Rectangles are in the picture's pixels; the regions share the picture's scale. Regions whose
// pixels are all opaque are marked so (Texture::opaque).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Texture.h"

namespace platform::assets {

class TextureAtlas {
 public:
  // Parses the map for `texture`. Entries outside the picture or without a name are skipped
  // and reported in `error`; a map that is not an atlas at all returns nullopt.
  static std::optional<TextureAtlas> parse(const std::string& xml, const std::shared_ptr<scene::Texture>& texture,
                                           std::string& error);

  std::shared_ptr<scene::Texture> getTexture(const std::string& name) const;
  // The regions whose names start with `prefix`, in name order.
  std::vector<std::shared_ptr<scene::Texture>> getTextures(const std::string& prefix) const;
  std::vector<std::string> names() const;
  const std::string& imagePath() const { return _imagePath; }

 private:
  std::string _imagePath;
  std::map<std::string, std::shared_ptr<scene::Texture>> _regions;
};

}  // namespace platform::assets
