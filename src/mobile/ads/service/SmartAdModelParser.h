#pragma once
// Turns the server's advertising configuration document (JSON) into a SmartAdModel.
//
// The document comes from outside: it is size- and depth-limited, and a document that breaks
// one of the rules below is rejected whole (a console line "Error: ..." says why) so that a
// half-read configuration never replaces a good one. Scalars of the wrong type fall back as if
// they were absent.

#include <cstddef>
#include <optional>
#include <string_view>

#include "mobile/ads/service/SmartAdModel.h"

namespace mobile::ads::service {

class SmartAdModelParser {
 public:
  static constexpr std::size_t MAX_DOCUMENT_BYTES = 256 * 1024;
  static constexpr std::size_t MAX_DOCUMENT_DEPTH = 32;

  // A new model with the document's values over the defaults; none when the document is rejected.
  static std::optional<SmartAdModel> toSmartAdModel(std::string_view text);
};

}  // namespace mobile::ads::service
