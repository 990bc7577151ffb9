#pragma once
// Rendered texts kept for reuse, least recently used dropped first: the first layout of a
// text is slow and screens ask for the same texts again and again.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/text/RenderedText.h"
#include "platform/text/TextStyle.h"

namespace platform::text {

struct RenderKey {
  std::string text;
  TextStyle style;
  int boxWidth = 0;
  int boxHeight = 0;
  double scale = 1;

  friend bool operator==(const RenderKey&, const RenderKey&) = default;
};

struct RenderKeyHash {
  std::size_t operator()(const RenderKey& key) const;
};

class RenderCache {
 public:
  explicit RenderCache(std::size_t capacity) : _capacity(capacity) {}

  // The stored result, now the most recently used; null when absent. The pointer stays
  // valid until the next insert or clear.
  const RenderedText* find(const RenderKey& key);
  // Stores a result, dropping the least recently used one when full. A capacity of 0
  // stores nothing.
  void insert(RenderKey key, RenderedText result);
  void clear();

  std::size_t size() const { return _entries.size(); }
  std::size_t capacity() const { return _capacity; }

 private:
  using Entry = std::pair<RenderKey, RenderedText>;
  using Entries = std::list<Entry>;  // most recently used first

  std::size_t _capacity;
  Entries _entries;
  std::unordered_map<RenderKey, Entries::iterator, RenderKeyHash> _index;
};

}  // namespace platform::text
