// The atlas map (Sudoku_Game.xml) as the asset manager reads it beside its picture. Whatever the
// map holds, every region it yields must be a named part of the picture, and a map
// read without a picture yields none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/TextureAtlas.h"
#include "platform/core/Log.h"

namespace {

using platform::assets::TextureAtlas;
using platform::scene::Texture;

// The size of the game's own atlas picture; only its edges matter to the map.
constexpr int kPageSize = 2048;

const std::shared_ptr<Texture>& page() {
  static const std::shared_ptr<Texture> texture = Texture::fromImage(platform::Image(kPageSize, kPageSize));
  return texture;
}

bool insidePage(const Texture& region) {
  const platform::Rect& area = region.area();
  return area.x >= 0 && area.y >= 0 && area.right() <= kPageSize && area.bottom() <= kPageSize;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  page();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string xml(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto atlas = TextureAtlas::parse(xml, page(), error);
  if (!atlas) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto names = atlas->names();
  if (atlas->getTextures("").size() != names.size()) std::abort();
  for (const std::string& name : names) {
    if (name.empty()) std::abort();
    const auto region = atlas->getTexture(name);
    if (!region || !insidePage(*region)) std::abort();
    if (atlas->getTextures(name).empty() || atlas->getTextures(name).front() != region) std::abort();
  }

  std::string noPictureError;
  const auto withoutPicture = TextureAtlas::parse(xml, nullptr, noPictureError);
  if (!withoutPicture || !withoutPicture->names().empty()) std::abort();
  return 0;
}
