#pragma once
// Small steps the HUD's and the menus' operations share.
#include "engine/core/engine.h"

namespace hud {

// Redraws the player's money and gem read-outs; nothing when the scene has no player.
void RedrawMoney();
// Whether the device reports a network connection.
bool Online(engine::World& world);
// Hides the left native advert view, when the dispatcher has made one.
void HideNativeAdView();
// Hides both native advert views, when the dispatcher has made them.
void HideAllNativeAds();

}  // namespace hud
