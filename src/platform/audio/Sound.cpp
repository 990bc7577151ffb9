#include "platform/audio/Sound.h"

#include <utility>

namespace platform::audio {

Sound::Sound(Mix_Chunk* chunk, std::string path, double durationMs)
    : _chunk(chunk), _path(std::move(path)), _durationMs(durationMs) {}

// Freeing a chunk halts every channel still playing it, so those channels report their end.
Sound::~Sound() { Mix_FreeChunk(_chunk); }

}  // namespace platform::audio
