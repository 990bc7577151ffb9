// A notice of the social SDK's native side: a code and a level that should be a JSON object.
// Whatever the level holds, the event must keep the code as its type, and a level that is no
// object must come through whole as the error message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mobile/social/SocialEvent.h"
#include "platform/codec/Json.h"
#include "platform/core/Log.h"
#include "support/NoticeInput.h"

using mobile::social::SocialEvent;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::log::setLevel(platform::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [code, level] = fuzz_support::noticeOf(data, size);

  const SocialEvent event = SocialEvent::fromNotice(code, level);
  if (event.type != code) std::abort();
  // The same reading as the event's: outside documents are refused past the usual nesting.
  const auto details = platform::codec::parseJson(level);
  if (!details || !details->is_object()) {
    if (event.errorMessage != level || !event.errorCode.empty() || !event.data.is_null()) std::abort();
    return 0;
  }
  const auto member = details->find("data");
  if (member == details->end() ? !event.data.is_null() : event.data != *member) std::abort();
  // The texts are shown and logged: they must be valid to write out again.
  (void)nlohmann::json(event.errorCode).dump();
  (void)nlohmann::json(event.errorMessage).dump();
  (void)event.data.dump();
  return 0;
}
