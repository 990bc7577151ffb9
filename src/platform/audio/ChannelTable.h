#pragma once
// Which mixer channels are taken. A channel stays taken from the moment a sound starts on it
// until its end notice has been handed to the game, so a channel id in a notice always means the
// play that the game was told about, never a later sound that reused the channel.

#include <vector>

namespace platform::audio {

class ChannelTable {
 public:
  int count() const { return static_cast<int>(_taken.size()); }
  void resize(int count) { _taken.resize(count > 0 ? count : 0, false); }
  void clear() { _taken.clear(); }

  // The lowest free channel, or -1 when every channel is taken.
  int firstFree() const;
  bool isTaken(int channel) const { return valid(channel) && _taken[channel]; }
  void take(int channel);
  // True when the channel was taken.
  bool release(int channel);

 private:
  bool valid(int channel) const { return channel >= 0 && channel < count(); }

  std::vector<bool> _taken;
};

}  // namespace platform::audio
