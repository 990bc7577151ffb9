#pragma once
// The desk the game's page lies on, shown where the window is wider (or taller) than the
// portrait page: the desk's colour from the first frame, its wood once the atlas is there, and
// the page's soft shadow on it. It follows every change of the window.

#include <memory>

#include "platform/app/Application.h"
#include "platform/scene/Texture.h"

namespace app {

class Desk {
 public:
  static constexpr std::uint32_t COLOR = 0x7B5435;

  explicit Desk(platform::app::Application& application);
  ~Desk();
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  // The wood picture, repeated over the desk; null keeps the plain colour.
  void setWood(std::shared_ptr<platform::scene::Texture> wood);

 private:
  void layout();
  platform::app::Application& _application;
  std::shared_ptr<platform::scene::Texture> _wood;
  int _listener = 0;
};

}  // namespace app
