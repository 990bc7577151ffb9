#include "support/DummyAudioEnvironment.h"
