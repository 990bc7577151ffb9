/*
 * Takes ownership of an SDL_mixer music handle and frees it with the object.
 */
#include "platform/audio/Music.h"

#include <utility>

namespace platform::audio {

Music::Music(Mix_Music* music, std::string path, double durationMs)
    : _music(music), _path(std::move(path)), _durationMs(durationMs) {}

Music::~Music() { Mix_FreeMusic(_music); }

}  // namespace platform::audio
