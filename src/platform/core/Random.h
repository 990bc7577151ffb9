#pragma once
// The uniform random source in [0, 1) the game draws from. Injected everywhere it is used.

#include <cstdint>

namespace platform {

class UniformSource {
 public:
  virtual ~UniformSource() = default;
  // A real number in [0, 1).
  virtual double next() = 0;
};

// xoshiro256+ seeded through splitmix64: fast, with good statistics for the top 53 bits,
// which are all a double in [0, 1) takes.
class Xoshiro256Source final : public UniformSource {
 public:
  explicit Xoshiro256Source(std::uint64_t seed);
  double next() override {
    const std::uint64_t result = _s[0] + _s[3];
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = (_s[3] << 45) | (_s[3] >> 19);
    return static_cast<double>(result >> 11) * 0x1.0p-53;
  }

 private:
  std::uint64_t _s[4];
};

// A seed from the operating system's entropy, for runs without --seed.
std::uint64_t systemSeed();

}  // namespace platform
