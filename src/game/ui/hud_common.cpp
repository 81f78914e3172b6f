#include "game/ui/hud_common.h"

#include "game/ads/ads_controller.h"
#include "game/player/player_tps_controller.h"
#include "platform/platform_service.h"

namespace hud {

void RedrawMoney() {
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get())
    p->show_score_or_money();
}

bool Online(engine::World& world) {
  return world.Service<platform::PlatformService>().network().online();
}

// The views exist only once the dispatcher has been started, which attaches it; hiding them
// must not attach it, or a scene without adverts would start logging detached uses.
void HideNativeAdView() {
  AdsController& ads = AdsController::Instance();
  if (ads.attached() && ads.nativeAdView) ads.nativeAdView->Hide();
}

void HideAllNativeAds() {
  AdsController& ads = AdsController::Instance();
  if (ads.attached()) ads.HideAllNativeAds();
}

}  // namespace hud
