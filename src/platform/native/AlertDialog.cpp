/*
 * Puts "OK" into an empty button list; other lists pass through unchanged.
 */
#include "platform/native/AlertDialog.h"

namespace platform::native {

std::vector<std::string> answerableButtons(std::vector<std::string> buttons) {
  if (buttons.empty()) buttons.emplace_back("OK");
  return buttons;
}

}  // namespace platform::native
