/*
 * Passes text to and from SDL's clipboard, turning its error codes and buffers into a bool and
 * strings.
 */
#include "platform/native/desktop/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform::native {

bool SdlClipboard::setText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log::warn("Clipboard", std::string("cannot set the clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlClipboard::text() const {
  char* raw = SDL_GetClipboardText();
  if (!raw) return {};
  // Copied first, since SDL's buffer must be released with SDL_free.
  std::string result(raw);
  SDL_free(raw);
  return result;
}

}  // namespace platform::native
