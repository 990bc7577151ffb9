#pragma once
// The look the program draws in, light or dark, and the palette that goes with it. Colours set
// in code are the light look's; whatever draws them asks here what they become, so a screen
// never needs to know which look is on. One per process, touched on the event thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ColourPalette.h"

namespace platform {

enum class Look { Light, Dark };

// "light" or "dark".
const char* lookName(Look look);
// "light" or "dark" (either case); nullopt for anything else.
std::optional<Look> parseLook(std::string_view text);

// A picture's twin in `look`: "dir/Name.png" stays itself in the light look and becomes
// "dir/Name-dark.png" in the dark one; "Name@2x.png" becomes "Name-dark@2x.png".
std::string lookFile(std::string_view path, Look look);

class LookState {
 public:
  static Look current();
  // The look in force with its palette (the identity for the light look). Listeners hear the
  // change after it is made; setting the look already in force changes nothing.
  static void set(Look look, ColourPalette palette);
  static const ColourPalette& palette();
  // Counts changes, so a picture made from code colours can tell that it is out of date.
  static std::uint64_t generation();

  // A design colour (0xRRGGBB, the light look's) as the current look draws it.
  static std::uint32_t colour(std::uint32_t designColour);
  // A multiplying tint: white and the almost-white "tinted" colour mean no tint and stay so.
  static std::uint32_t tint(std::uint32_t designTint);

  static int addListener(std::function<void(Look)> listener);
  static void removeListener(int id);
};

}  // namespace platform
