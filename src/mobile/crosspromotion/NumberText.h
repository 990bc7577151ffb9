#pragma once
// Numbers in console lines as the game's runtime prints them: whole values without a fraction,
// "NaN" for a moment never set.

#include <string>

namespace mobile::crosspromotion {

std::string numberText(double value);

}  // namespace mobile::crosspromotion
