/*
 * Points the game's static facades at the services of one run and detaches them when that run
 * ends. The constructor hands out the services, sets the text content scale from the stage's width
 * and keeps it current through a resize listener; the destructor takes the listener off and passes
 * null where pointers were given. An instance must therefore be destroyed before the stage and
 * services it was made from.
 */
#include "app/StaticFacades.h"

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/util/BannerPresence.h"
#include "mobile/util/BannerUtils.h"
#include "mobile/util/DeviceInfo.h"
#include "platform/app/Application.h"
#include "sudoku/configuration/ApplicationDescriptor.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/Const.h"
#include "sudoku/utils/AlertHelper.h"
#include "sudoku/utils/WebViewHelper.h"
#include "sudoku/view/BaseView.h"

namespace app {

namespace {
// Texts are drawn at the resolution the screens show them at: they scale the design by the
// stage's width over its own.
void followStageWidth(const platform::scene::Stage& stage) {
  mobile::locale::setTextContentScale(
      mobile::locale::contentScaleFor(stage.stageWidth(), sudoku::view::BaseView::currentStageWidth));
}
}  // namespace

StaticFacades::StaticFacades(const platform::app::Services& services) : _stage(services.application.stage()) {
  using namespace sudoku;
  const auto& stage = services.application.stage();
  mobile::util::DeviceInfo::init(services.device);
  mobile::util::BannerUtils::init(stage.stageWidth(), stage.stageHeight());
  mobile::util::BannerUtils::followStage(&services.application.stage());
  configuration::Const::init(configuration::ApplicationDescriptor::read(services.appDirectory));
  configuration::AssetsLoader::init(services.appDirectory);
  mobile::locale::initSharedTextRenderer(&services.text);
  // The listener below hears of later changes of size, so the scale for the present width is set
  // here.
  followStageWidth(stage);
  _resizeListener = _stage.addEventListener(platform::scene::events::RESIZE,
                                            [this](platform::scene::Event&) { followStageWidth(_stage); });
  mobile::locale::LocaleManager::init(&services.appDirectory);
  utils::AlertHelper::init(&services.alerts);
  const utils::WebViewHelper::Services pages{services.webViews, services.storage, services.appDirectory,
                                             services.juggler,  services.links,   services.server};
  utils::WebViewHelper::setServices(&pages);
}

StaticFacades::~StaticFacades() {
  mobile::util::BannerUtils::followStage(nullptr);
  // The listener captures this object, so it has to be gone before the object is.
  _stage.removeEventListener(platform::scene::events::RESIZE, _resizeListener);
  // The scale is not held by this object: left alone, it would outlast the run whose stage width
  // it was computed from.
  mobile::locale::setTextContentScale(1);
  mobile::util::BannerPresence::reset();
  sudoku::utils::WebViewHelper::setServices(nullptr);
  sudoku::utils::AlertHelper::init(nullptr);
  mobile::locale::LocaleManager::init(nullptr);
  mobile::locale::initSharedTextRenderer(nullptr);
}

}  // namespace app
