#include "mobile/crosspromotion/Crosspromotion.h"

#include <utility>

namespace mobile::crosspromotion {

Crosspromotion::Crosspromotion(std::string applicationName, std::string language, bool testMode)
    : _applicationName(std::move(applicationName)), _language(std::move(language)), _testMode(testMode) {}

void Crosspromotion::wire(platform::context::Wiring& wiring) { dispatcher = &wiring.dispatcher(); }

// The campaign and its popup arrive with the campaign work; until then there is nothing to show.
void Crosspromotion::showPromotion() {}

}  // namespace mobile::crosspromotion
