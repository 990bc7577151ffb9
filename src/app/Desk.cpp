/*
 * Fills the part of the window the page leaves free with wood tiles and a stepped shadow. Nothing
 * is adjusted in place: layout() empties the desk and builds it again from the current window and
 * page sizes, once at construction, on every WINDOW_LAYOUT event and whenever setWood changes the
 * picture. The application is held by reference and used in the destructor, so it must outlive the
 * desk.
 */
#include "app/Desk.h"

#include <cmath>

#include "platform/app/StageArea.h"
#include "platform/scene/Image.h"

namespace app {

namespace {
// The page's shadow: bands that fade out away from its edge.
constexpr double kShadowBand = 3;
// One shadow strip for each entry, the strongest against the page.
constexpr double kShadowAlpha[] = {0.30, 0.18, 0.09, 0.04};
constexpr std::uint32_t kShadowColor = 0x2A1A0C;
}  // namespace

Desk::Desk(platform::app::Application& application) : _application(application) {
  _application.setDeskColor(COLOR);
  _listener =
      _application.addEventListener(platform::app::WINDOW_LAYOUT, [this](platform::scene::Event&) { layout(); });
  layout();
}

Desk::~Desk() {
  // The listener captures this, so it must not stay registered after the desk is gone.
  _application.removeEventListener(platform::app::WINDOW_LAYOUT, _listener);
  _application.desk().removeChildren();
}

void Desk::setWood(std::shared_ptr<platform::scene::Texture> wood) {
  _wood = std::move(wood);
  layout();
}

void Desk::layout() {
  auto& desk = _application.desk();
  desk.removeChildren();
  const int width = _application.outputWidth(), height = _application.outputHeight();
  const platform::Rect& page = _application.stageArea();
  const auto bands = platform::app::deskBandsAround(page, width, height);
  if (_wood && _wood->width() > 0 && _wood->height() > 0) {
    const double tileWidth = _wood->width(), tileHeight = _wood->height();
    for (const platform::Rect& band : {bands.first, bands.second}) {
      if (band.isEmpty()) continue;
      // Tiles on one grid for the whole window, so the grain runs on across both bands.
      for (double y = std::floor(band.y / tileHeight) * tileHeight; y < band.bottom(); y += tileHeight) {
        // Starts at the grid line at or before the band: with tiles 256 wide and a band from 900,
        // the first tile stands at 768.
        for (double x = std::floor(band.x / tileWidth) * tileWidth; x < band.right(); x += tileWidth) {
          auto tile = std::make_shared<platform::scene::Image>(_wood);
          tile->setPosition(x, y);
          tile->setTouchable(false);
          desk.addChild(tile);
        }
      }
    }
  }
  const bool besideThePage = page.width < width;
  for (std::size_t i = 0; i < std::size(kShadowAlpha); ++i) {
    // Offsets run 0, 3, 6, 9: for a page starting at x 300 the left strips stand at 297, 294, 291
    // and 288.
    const double offset = kShadowBand * static_cast<double>(i);
    auto addShadow = [&](double x, double y, double w, double h) {
      auto band = std::make_shared<platform::scene::Quad>(w, h, kShadowColor);
      band->setPosition(x, y);
      band->setAlpha(kShadowAlpha[i]);
      band->setTouchable(false);
      desk.addChild(band);
    };
    // An empty first band is taken to mean that no desk shows, so there is no shadow either.
    if (bands.first.isEmpty()) break;
    if (besideThePage) {
      addShadow(page.x - offset - kShadowBand, page.y, kShadowBand, page.height);
      addShadow(page.right() + offset, page.y, kShadowBand, page.height);
    } else {
      addShadow(page.x, page.y - offset - kShadowBand, page.width, kShadowBand);
      addShadow(page.x, page.bottom() + offset, page.width, kShadowBand);
    }
  }
}

}  // namespace app
