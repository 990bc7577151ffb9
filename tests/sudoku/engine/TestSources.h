#pragma once
// Random sources that let tests count and script the engine's draws.

#include <cstdint>
#include <functional>

#include "platform/core/Random.h"

namespace sudoku::testing {

// Passes the draws of another source through and counts them.
class CountingSource final : public platform::UniformSource {
 public:
  explicit CountingSource(platform::UniformSource& inner) : _inner(inner) {}
  double next() override {
    ++_draws;
    return _inner.next();
  }
  std::uint64_t draws() const { return _draws; }

 private:
  platform::UniformSource& _inner;
  std::uint64_t _draws = 0;
};

// Answers draw k (counted from 0) with script(k).
class ScriptedSource final : public platform::UniformSource {
 public:
  explicit ScriptedSource(std::function<double(std::uint64_t)> script) : _script(std::move(script)) {}
  double next() override { return _script(_draws++); }
  std::uint64_t draws() const { return _draws; }

 private:
  std::function<double(std::uint64_t)> _script;
  std::uint64_t _draws = 0;
};

}  // namespace sudoku::testing
