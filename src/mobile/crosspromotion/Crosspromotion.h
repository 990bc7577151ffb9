#pragma once
// The popup that promotes the maker's other games, on the campaign fetched from its server.
//
// Still a shell: no campaign is fetched yet and showPromotion shows nothing.

#include <memory>
#include <string>

#include "platform/context/Component.h"
#include "platform/context/Context.h"

namespace mobile::crosspromotion {

class Crosspromotion : public platform::context::Component {
 public:
  Crosspromotion(std::string applicationName, std::string language, bool testMode);
  void wire(platform::context::Wiring& wiring) override;
  // Shows the campaign popup when the campaign's schedule allows.
  void showPromotion();

  std::string applicationName() const { return _applicationName; }
  std::string language() const { return _language; }
  bool testMode() const { return _testMode; }
  platform::scene::EventDispatcher* dispatcher = nullptr;

 private:
  std::string _applicationName;
  std::string _language;
  bool _testMode;
};

}  // namespace mobile::crosspromotion
