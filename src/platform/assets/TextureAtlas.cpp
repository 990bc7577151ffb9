/*
 * Parses an atlas map into named regions of one picture and looks them up by name or prefix. Only
 * XML that cannot be parsed or lacks the root element makes parsing fail; faulty entries are
 * skipped and listed in the error text beside a usable atlas. The regions are kept sorted by name,
 * which the prefix search relies on.
 */
#include "platform/assets/TextureAtlas.h"

#include <pugixml.hpp>

#include <utility>

#include "platform/assets/XmlNumbers.h"

namespace platform::assets {

std::optional<TextureAtlas> TextureAtlas::parse(const std::string& xml, const std::shared_ptr<scene::Texture>& texture,
                                                std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = std::string("not valid XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
    return std::nullopt;
  }
  const pugi::xml_node root = doc.child("TextureAtlas");
  if (!root) {
    error = "no <TextureAtlas> element";
    return std::nullopt;
  }
  TextureAtlas atlas;
  atlas._imagePath = root.attribute("imagePath").as_string();
  // The map counts in the picture's pixels, whatever its scale.
  const Rect page{0, 0, texture ? texture->area().width : 0, texture ? texture->area().height : 0};
  std::string problems;
  for (const pugi::xml_node sub : root.children("SubTexture")) {
    const std::string name = sub.attribute("name").as_string();
    const Rect r{sub.attribute("x").as_double(), sub.attribute("y").as_double(), sub.attribute("width").as_double(),
                 sub.attribute("height").as_double()};
    if (name.empty()) {
      problems += "a region without a name; ";
      continue;
    }
    // Checked before the bounds, because comparisons with NaN are false and would let the entry
    // through.
    if (const char* bad = firstNonFinite(sub, {"x", "y", "width", "height"})) {
      problems += "region '" + name + "': " + bad + " is not a finite number; ";
      continue;
    }
    // Edges may touch: in a picture 256 wide, x 200 with width 56 fits, and width 57 is refused.
    if (r.isEmpty() || r.x < 0 || r.y < 0 || r.right() > page.width || r.bottom() > page.height) {
      problems += "region '" + name + "' lies outside the picture; ";
      continue;
    }
    auto region = texture ? scene::Texture::region(texture, r) : nullptr;
    // Marked now, while the picture's pixels are in memory: an opaque region draws without
    // blending, and one covering the stage hides what lies under it.
    if (region) region->setOpaque(region->pixelsOpaque());
    // When a name occurs twice, the later entry replaces the earlier one.
    atlas._regions[name] = std::move(region);
  }
  error = problems;
  return atlas;
}

std::shared_ptr<scene::Texture> TextureAtlas::getTexture(const std::string& name) const {
  auto it = _regions.find(name);
  return it == _regions.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<scene::Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<std::shared_ptr<scene::Texture>> out;
  // Names sharing a prefix stand together in the sorted map, so the search starts at the first
  // candidate and stops at the first mismatch. For "run", it passes over "jump", takes "run1" and
  // "run2", and stops at "walk". An empty prefix returns all regions.
  for (auto it = _regions.lower_bound(prefix); it != _regions.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->second);
  }
  return out;
}

std::vector<std::string> TextureAtlas::names() const {
  std::vector<std::string> out;
  for (const auto& [name, texture] : _regions) out.push_back(name);
  return out;
}

}  // namespace platform::assets
