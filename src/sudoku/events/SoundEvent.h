/*
 * Carries a sound request: the type selects what to do, and the members give the file's name and
 * how to play it. The constructor covers name, delay and loops; volume, position and the two flags
 * are set on the object before dispatch.
 */
#pragma once
// Requests to play effects, music or voice, and the notice that the sound setting changed.

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::events {

class SoundEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* PLAY_NEW_MUSIC = "play_music";
  static constexpr const char* PLAY_EFFECT = "play_effect";
  static constexpr const char* PLAY_VOICE = "play_voice";
  static constexpr const char* CHANGE_VOLUME = "change_volume";
  static constexpr const char* UPDATE_AUDIOCONFIG = "update_autoconfig";
  // Every constant above: a new one goes here too, or handlers cannot name it.
  static constexpr auto CONSTANTS =
      std::to_array<platform::context::EventConstant>({{"PLAY_NEW_MUSIC", PLAY_NEW_MUSIC},
                                                       {"PLAY_EFFECT", PLAY_EFFECT},
                                                       {"PLAY_VOICE", PLAY_VOICE},
                                                       {"CHANGE_VOLUME", CHANGE_VOLUME},
                                                       {"UPDATE_AUDIOCONFIG", UPDATE_AUDIOCONFIG}});

  // The delay comes before the loops, the reverse of SoundController's playFx and playVoice. With
  // 2, 0 after the name, the sound waits two seconds and has a loop count of 0.
  explicit SoundEvent(std::string type, std::string soundName = "", int delaySeconds = 0, int loops = 0)
      : BusEvent(std::move(type)), sound(std::move(soundName)), delay(delaySeconds), loop(loops) {}

  std::string sound;
  // Not-a-number marks "no volume given". It compares unequal even to itself, so test it with
  // std::isnan, not with ==.
  double volume = std::numeric_limits<double>::quiet_NaN();
  int delay = 0;
  bool mute = false;
  int loop = 0;
  double position = 0;
  bool forcePlay = false;

  // Every member above has a line here; one added without it cannot be read by name.
  std::optional<platform::context::FieldValue> field(std::string_view name) const override {
    using platform::context::FieldValue;
    if (name == "sound") return FieldValue(sound);
    if (name == "volume") return FieldValue(volume);
    if (name == "delay") return FieldValue(delay);
    if (name == "mute") return FieldValue(mute);
    if (name == "loop") return FieldValue(loop);
    if (name == "position") return FieldValue(position);
    if (name == "forcePlay") return FieldValue(forcePlay);
    return std::nullopt;
  }
};

}  // namespace sudoku::events
