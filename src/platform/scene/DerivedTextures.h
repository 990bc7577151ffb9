#pragma once
// Copies of uploaded pictures made once on the renderer itself: tinted (the colour multiplied in)
// and scaled to the pixel size they are drawn at. The software renderer multiplies every pixel
// of a tinted draw and stretches every pixel of a scaled one on each frame; a copy drawn 1:1
// without a tint costs a plain blend. The copies are render targets, so they need no pixels in
// memory. Bounded by bytes; a copy not drawn for a while goes, and every copy of a renderer goes
// with Texture::forgetRenderer and when the renderer loses its targets or its device.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform::scene {

class Texture;

class DerivedTextures {
 public:
  // Bytes all copies may take together.
  static constexpr std::size_t kMaxBytes = 12u * 1024 * 1024;
  // Frames a copy survives without being drawn.
  static constexpr std::uint64_t kIdleFrames = 600;

  static DerivedTextures& instance();

  // The copy of `source` (pixels of `upload`, the texture's upload to `renderer`) multiplied by
  // `tint` (0xRRGGBB) and stretched to `width` x `height` pixels; null when none is made (yet).
  // A copy of another size than the source's is made from the second time that size is asked
  // for, so a size that changes on every frame (an animation) does not make a copy per frame.
  SDL_Texture* find(SDL_Renderer* renderer, const Texture& source, SDL_Texture* upload, const SDL_Rect& sourceRect,
                    std::uint32_t tint, int width, int height);

  // A new frame starts (copies count their idle frames by it).
  void beginFrame();
  // Drops every copy made for `renderer` (all of them for null).
  void forget(SDL_Renderer* renderer);

  std::size_t count() const { return _entries.size(); }
  std::size_t bytes() const { return _bytes; }

 private:
  struct Key {
    SDL_Renderer* renderer;
    const void* source;
    int x, y, w, h;
    std::uint32_t tint;
    int width, height;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::weak_ptr<const void> identity;
    SDL_Texture* copy = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
  };

  DerivedTextures();
  SDL_Texture* make(SDL_Renderer* renderer, SDL_Texture* upload, const SDL_Rect& sourceRect, std::uint32_t tint,
                    int width, int height);
  bool makeRoom(std::size_t bytes);
  void drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);

  std::unordered_map<Key, Entry, KeyHash> _entries;
  // How many times each size other than the source's was asked for, before it has a copy.
  std::unordered_map<Key, int, KeyHash> _asked;
  std::size_t _bytes = 0;
  std::uint64_t _frame = 1;
};

}  // namespace platform::scene
