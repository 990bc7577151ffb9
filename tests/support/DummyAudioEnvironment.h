#pragma once
// Included by the support of every test program that plays sounds for real: keeps it on SDL's
// silent dummy driver even when the binary is started by hand, so it neither depends on nor blares
// through the machine's speakers. A driver chosen by the caller is left as it is. The registration
// is inline: one environment per program, however many of its files include this.

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_support {

class DummyAudioEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

inline const auto* const g_dummyAudio = ::testing::AddGlobalTestEnvironment(new DummyAudioEnvironment);

}  // namespace test_support
