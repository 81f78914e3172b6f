// The saved position and the restart from it, the repeating mission notification and the
// mission-availability flag.
#include "engine/core/routine.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/ui/hud_common.h"
#include "game/ui/pause_functionality.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

namespace {
using widgets::Show;

void StorePosition(const engine::Transform& t) {
  const engine::Vector3 p = t.position();
  progress_keys::PlayerX.Set(p.x);
  progress_keys::PlayerY.Set(p.y);
  progress_keys::PlayerZ.Set(p.z);
}
}  // namespace

void UI_Manager::Awake() {
  // Free for a mission at every load of the scene, whatever the last one left.
  MN = true;
  // Until the first restart every start of the scene saves where the scene puts the player.
  check = progress_keys::ONETIME.Get();
  if (check != progress_keys::kONETIME_saved && player) StorePosition(*player);
}

void UI_Manager::Start() {
  // With no saved position (a store that could not keep the one saved when created) the player
  // stays where the scene puts it: the store's fallback height would drop it from the sky.
  if (player && progress_keys::PlayerX.Exists())
    player->set_position(
        {progress_keys::PlayerX.Get(), progress_keys::PlayerY.Get(), progress_keys::PlayerZ.Get()});
  InvokeRepeating("missionCall", 30.0f, 30.0f);
  progress_keys::CheckQ.Set(0);
}

void UI_Manager::restartafterTIme() {
  StartCoroutine(RestartNextFrame());
}

engine::Routine UI_Manager::RestartNextFrame() {
  co_await engine::NextFrame();
  restart();
}

void UI_Manager::restart() {
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get()) {
    if (Player_Tps_Controller::isflying) p->fly_off();
    if (p->Drive) {
      Pause_functionality::pause = false;
      p->Exit_car();
    }
  }
  progress_keys::ONETIME.Set(Save);
  if (player) StorePosition(*player);
  hud::HideAllNativeAds();
  Pause_functionality::pause = false;
  Show(Loading, true);
  hud::RedrawMoney();
}

void UI_Manager::missionCall() {
  if (MN) Show(missionNotification, true);
}

void UI_Manager::MNFalse() {
  if (Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get(); p && p->Drive)
    p->Exit_car();
  MN = false;
}

void UI_Manager::MNTrue() {
  MN = true;
}
