#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The tests play sounds for real: keep them on SDL's silent dummy driver even when the binary is
// started by hand. A driver chosen by the caller is left as it is.
class DummyAudioEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

const auto* const g_dummyAudio = ::testing::AddGlobalTestEnvironment(new DummyAudioEnvironment);

}  // namespace
