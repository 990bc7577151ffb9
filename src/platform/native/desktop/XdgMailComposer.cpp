/*
 * Passes subject and body as separate arguments, so spaces or quotes in them need no escaping;
 * _children takes the callback.
 */
#include "platform/native/desktop/XdgMailComposer.h"

namespace platform::native {

XdgMailComposer::XdgMailComposer(std::string program) : _program(std::move(program)) {}

void XdgMailComposer::compose(const std::string& subject, const std::string& body, Result onResult) {
  _children.start({_program, "--subject", subject, "--body", body}, std::move(onResult));
}

}  // namespace platform::native
