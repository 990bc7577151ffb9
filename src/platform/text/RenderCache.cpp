/*
 * Keeps rendered texts in a list ordered by use, with a hash index from each key to its list node.
 * Both containers must hold the same keys, so insertion, eviction and clearing touch both. Moving
 * a node by splice leaves its iterator valid, so a hit needs no index update.
 */
#include "platform/text/RenderCache.h"

#include <functional>

namespace platform::text {
namespace {

void combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

// Must stay consistent with RenderKey's equality: equal keys have to give equal hashes, so only
// fields that equality compares may be mixed in.
std::size_t RenderKeyHash::operator()(const RenderKey& key) const {
  std::size_t seed = std::hash<std::string>{}(key.text);
  combine(seed, std::hash<std::string>{}(key.style.family));
  combine(seed, std::hash<double>{}(key.style.size));
  combine(seed, std::hash<std::uint32_t>{}(key.style.color));
  combine(seed, static_cast<std::size_t>(key.style.align));
  combine(seed, std::hash<std::string>{}(key.style.language));
  combine(seed, key.style.bold ? 1 : 0);
  combine(seed, std::hash<int>{}(key.boxWidth));
  combine(seed, std::hash<int>{}(key.boxHeight));
  combine(seed, std::hash<double>{}(key.scale));
  return seed;
}

const RenderedText* RenderCache::find(const RenderKey& key) {
  const auto found = _index.find(key);
  if (found == _index.end()) return nullptr;
  _entries.splice(_entries.begin(), _entries, found->second);
  return &found->second->second;
}

void RenderCache::insert(RenderKey key, RenderedText result) {
  if (_capacity == 0) return;
  if (const auto found = _index.find(key); found != _index.end()) {
    found->second->second = std::move(result);
    _entries.splice(_entries.begin(), _entries, found->second);
    return;
  }
  if (_entries.size() >= _capacity) {
    // The index entry goes first, because its key is read from the node that pop_back destroys.
    _index.erase(_entries.back().first);
    _entries.pop_back();
  }
  _entries.emplace_front(key, std::move(result));
  _index.emplace(std::move(key), _entries.begin());
}

void RenderCache::clear() {
  _index.clear();
  _entries.clear();
}

}  // namespace platform::text
