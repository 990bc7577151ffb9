/*
 * Passes end-of-play reports from SDL_mixer's callbacks to the main thread through one vector
 * under a mutex. The callbacks append to it and drain() swaps it out whole, so the lock is held
 * only briefly.
 */
#include "platform/audio/FinishedQueue.h"

#include <SDL_mixer.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace platform::audio {
namespace {

std::mutex g_mutex;
std::vector<FinishedNotice> g_notices;
std::atomic<unsigned> g_musicEpoch{0};

// Audio thread: no game code, no SDL_mixer calls, only a short locked push.
void SDLCALL onChannelFinished(int channel) {
  FinishedNotice notice;
  notice.kind = FinishedNotice::Kind::Channel;
  notice.channel = channel;
  std::lock_guard lock(g_mutex);
  g_notices.push_back(notice);
}

void SDLCALL onMusicFinished() {
  FinishedNotice notice;
  notice.kind = FinishedNotice::Kind::Music;
  // Stamped when the music ends, not when the notice is drained, so a later epoch change exposes
  // it as old.
  notice.musicEpoch = g_musicEpoch.load();
  std::lock_guard lock(g_mutex);
  g_notices.push_back(notice);
}

}  // namespace

void FinishedQueue::install() {
  Mix_ChannelFinished(onChannelFinished);
  Mix_HookMusicFinished(onMusicFinished);
}

void FinishedQueue::uninstall() {
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  // Cleared after the unhooking, so that no callback can add a notice behind it.
  std::lock_guard lock(g_mutex);
  g_notices.clear();
}

std::vector<FinishedNotice> FinishedQueue::drain() {
  std::vector<FinishedNotice> taken;
  std::lock_guard lock(g_mutex);
  taken.swap(g_notices);
  return taken;
}

unsigned FinishedQueue::musicEpoch() { return g_musicEpoch.load(); }

void FinishedQueue::startNewMusicEpoch() { ++g_musicEpoch; }

}  // namespace platform::audio
