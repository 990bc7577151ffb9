/*
 * Spreads one 64-bit seed over the generator's four state words, and makes a seed for callers that
 * have none.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace platform {

Xoshiro256Source::Xoshiro256Source(std::uint64_t seed) {
  // splitmix64 spreads any seed, 0 included, over the whole state.
  std::uint64_t x = seed;
  for (auto& word : _s) {
    x += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    word = z ^ (z >> 31);
  }
}

std::uint64_t systemSeed() {
  std::random_device device;
  const std::uint64_t high = device();
  const std::uint64_t low = device();
  const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // Mixing in the clock lets seeds differ between runs even where random_device is deterministic.
  return ((high << 32) | low) ^ ticks;
}

}  // namespace platform
