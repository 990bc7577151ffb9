/*
 * Searches and flips the taken flags; a channel id outside the table is ignored by take() and
 * refused by release().
 */
#include "platform/audio/ChannelTable.h"

namespace platform::audio {

int ChannelTable::firstFree() const {
  for (int channel = 0; channel < count(); ++channel) {
    if (!_taken[channel]) return channel;
  }
  return -1;
}

void ChannelTable::take(int channel) {
  if (valid(channel)) _taken[channel] = true;
}

bool ChannelTable::release(int channel) {
  if (!isTaken(channel)) return false;
  _taken[channel] = false;
  return true;
}

}  // namespace platform::audio
