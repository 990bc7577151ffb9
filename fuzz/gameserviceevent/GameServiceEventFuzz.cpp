// A notice of the game service's native side: a code and a level that should be a JSON object.
// Whatever the level holds, the event keeps the code as its type, takes only entries of the
// right kind, and every text it gives is valid UTF-8, so it can be logged and written out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mobile/gameservice/GameServiceEvent.h"
#include "platform/codec/Json.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "support/NoticeInput.h"

using mobile::gameservice::GameServiceEvent;

namespace {

void requireValid(const std::string& text) {
  bool replaced = false;
  if (platform::text::toValidUtf8(text, replaced) != text || replaced) std::abort();
  // Throws (and so fails) on anything the writer refuses.
  (void)nlohmann::json(text).dump();
}

std::size_t arraySize(const nlohmann::json& details, const char* key) {
  const auto found = details.find(key);
  return found != details.end() && found->is_array() ? found->size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [code, level] = fuzz_support::noticeOf(data, size);

  const GameServiceEvent event = GameServiceEvent::fromNotice(code, level);
  if (event.type != code) std::abort();
  for (const auto* text : {&event.playerId, &event.playerName, &event.leaderboardId, &event.reason}) {
    requireValid(*text);
  }
  for (const auto& board : event.leaderboards) {
    requireValid(board.id);
    requireValid(board.name);
  }
  for (const auto& score : event.scores) {
    requireValid(score.playerId);
    requireValid(score.playerName);
  }
  const auto details = platform::codec::parseJson(level);
  if (!details || !details->is_object()) {
    // No object: nothing but the reason, which is the level itself when it was valid text.
    if (!event.playerId.empty() || !event.leaderboards.empty() || !event.scores.empty() || event.score != 0) {
      std::abort();
    }
    bool replaced = false;
    if (event.reason != platform::text::toValidUtf8(level, replaced)) std::abort();
    return 0;
  }
  // Entries come from the lists the level holds, never more.
  if (event.leaderboards.size() > arraySize(*details, "leaderboards")) std::abort();
  if (event.scores.size() > arraySize(*details, "scores")) std::abort();
  return 0;
}
