/*
 * Hands out regions of the popup's atlas. getTexture() asks atlas(), which on the first request
 * has readAtlas() combine the map and the picture and keeps the outcome, success or failure. After
 * a failure, later requests get null without another attempt or log line.
 */
#include "mobile/share/ShareAssets.h"

#include "platform/assets/LookPicture.h"
#include "platform/core/Image.h"
#include "platform/core/Log.h"

namespace mobile::share {
namespace {

constexpr std::string_view kComponent = "ShareAssets";
// The map is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t kMaxMapBytes = 1 << 20;

// Both files are needed: without the map or the picture the result is empty. A path that cannot be
// resolved ends in the same branch as a picture that cannot be loaded, with error giving the
// cause.
std::optional<platform::assets::TextureAtlas> readAtlas(const platform::io::AppDirectory& directory) {
  std::string error;
  const auto xml = directory.readText(ShareAssets::ATLAS_MAP, error, kMaxMapBytes);
  if (!xml) {
    platform::log::warn(kComponent, std::string("cannot read ") + ShareAssets::ATLAS_MAP + ": " + error);
    return std::nullopt;
  }
  const auto picturePath = directory.resolve(ShareAssets::ATLAS_PICTURE, error);
  // Its dark twin, when there is one, has the same map: the popup can show either look.
  auto texture = picturePath ? platform::assets::loadLookPicture(picturePath->string(), error) : nullptr;
  if (!texture) {
    platform::log::warn(kComponent, "cannot read the popup's atlas picture: " + error);
    return std::nullopt;
  }
  auto atlas = platform::assets::TextureAtlas::parse(*xml, texture, error);
  if (!error.empty()) platform::log::warn(kComponent, error);
  return atlas;
}

}  // namespace

ShareAssets::ShareAssets(const platform::io::AppDirectory& appDirectory) : _appDirectory(appDirectory) {}

// The pointer leads into a std::map, whose entries do not move, so it stays valid as long as this
// object lives.
const platform::assets::TextureAtlas* ShareAssets::atlas() {
  auto found = _cache.find(CACHE_NAME);
  if (found == _cache.end()) found = _cache.emplace(CACHE_NAME, readAtlas(_appDirectory)).first;
  return found->second ? &*found->second : nullptr;
}

std::shared_ptr<platform::scene::Texture> ShareAssets::getTexture(const std::string& name) {
  const auto* popupAtlas = atlas();
  if (!popupAtlas) return nullptr;
  auto texture = popupAtlas->getTexture(name);
  if (!texture) platform::log::warn(kComponent, "no picture '" + name + "' in the popup's atlas");
  return texture;
}

}  // namespace mobile::share
