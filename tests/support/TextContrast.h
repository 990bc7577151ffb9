#pragma once
// The contrast of drawn texts against what lies under them, measured on two frames of the same
// scene: one with the texts and one without. Pixels that differ belong to a text; neighbouring
// ones form one patch (a word or a line). In each patch the pixels the text changes most are its
// ink, and the frame without the text gives the ground under that ink. The ratio is WCAG's:
// (L1 + 0.05) / (L2 + 0.05) of the relative luminances.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Image.h"

namespace test_support {

struct TextPatch {
  int left = 0, top = 0, right = 0, bottom = 0;  // pixels, right and bottom exclusive
  int pixels = 0;                                // pixels the text changes
  double ink = 0, ground = 0;                    // relative luminances
  double contrast = 1;
};

inline double relativeLuminance(const std::uint8_t* rgb) {
  auto linear = [](std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

inline double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// `withText` and `withoutText` are the same size. Patches smaller than `minimumPixels` changed
// pixels (a stray antialiased edge) are left out.
inline std::vector<TextPatch> textPatches(const platform::Image& withText, const platform::Image& withoutText,
                                          int minimumPixels = 24) {
  constexpr int kChanged = 40;  // largest channel difference that still counts as the same pixel
  constexpr int kReach = 3;     // pixels between glyphs of one patch
  constexpr double kInkShare = 0.15;
  const int w = withText.width, h = withText.height;
  std::vector<TextPatch> patches;
  if (w != withoutText.width || h != withoutText.height || withText.empty()) return patches;

  std::vector<int> change(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t *a = withText.at(x, y), *b = withoutText.at(x, y);
      int largest = 0, sum = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(int(a[c]) - int(b[c]));
        largest = std::max(largest, d);
        sum += d;
      }
      if (largest > kChanged) change[static_cast<std::size_t>(y) * w + x] = sum;
    }
  }
  // Patches: changed pixels within kReach of each other, found by a flood over the changed ones.
  std::vector<int> patchOf(change.size(), -1);
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (change[static_cast<std::size_t>(start)] == 0 || patchOf[static_cast<std::size_t>(start)] >= 0) continue;
    const int id = static_cast<int>(patches.size());
    TextPatch patch{w, h, 0, 0};
    std::vector<int> members;
    stack.push_back(start);
    patchOf[static_cast<std::size_t>(start)] = id;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      members.push_back(p);
      const int px = p % w, py = p / w;
      for (int y = std::max(0, py - kReach); y <= std::min(h - 1, py + kReach); ++y) {
        for (int x = std::max(0, px - kReach); x <= std::min(w - 1, px + kReach); ++x) {
          const auto q = static_cast<std::size_t>(y) * w + x;
          if (change[q] == 0 || patchOf[q] >= 0) continue;
          patchOf[q] = id;
          stack.push_back(static_cast<int>(q));
        }
      }
    }
    patches.push_back(patch);
    TextPatch& made = patches.back();
    made.pixels = static_cast<int>(members.size());
    for (int p : members) {
      made.left = std::min(made.left, p % w);
      made.top = std::min(made.top, p / w);
      made.right = std::max(made.right, p % w + 1);
      made.bottom = std::max(made.bottom, p / w + 1);
    }
    std::sort(members.begin(), members.end(),
              [&](int a, int b) { return change[static_cast<std::size_t>(a)] > change[static_cast<std::size_t>(b)]; });
    const auto inkCount = std::max<std::size_t>(3, static_cast<std::size_t>(members.size() * kInkShare));
    members.resize(std::min(members.size(), inkCount));
    std::vector<double> ink, ground;
    for (int p : members) {
      ink.push_back(relativeLuminance(withText.at(p % w, p / w)));
      ground.push_back(relativeLuminance(withoutText.at(p % w, p / w)));
    }
    auto median = [](std::vector<double>& v) {
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
      return v[v.size() / 2];
    };
    made.ink = median(ink);
    made.ground = median(ground);
    made.contrast = contrastRatio(made.ink, made.ground);
  }
  patches.erase(
      std::remove_if(patches.begin(), patches.end(), [&](const TextPatch& p) { return p.pixels < minimumPixels; }),
      patches.end());
  return patches;
}

}  // namespace test_support
