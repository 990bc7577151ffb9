#pragma once
// Checks on the numbers of our XML maps (atlases, bitmap fonts).

#include <pugixml.hpp>

#include <cmath>
#include <initializer_list>

namespace platform::assets {

// The first of `names` whose value on `node` is not a finite number ("nan", "inf", "1e999"),
// or null; a missing attribute reads as 0. Comparisons with NaN are all false, so such an
// entry would pass every bounds test.
inline const char* firstNonFinite(const pugi::xml_node& node, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!std::isfinite(node.attribute(name).as_double())) return name;
  }
  return nullptr;
}

}  // namespace platform::assets
