/*
 * Compares the weapon choice kept by the player controller with the one the mission wants and
 * shows panels when they differ. Start launches Instruct, which raises `Check`; while that is up,
 * Update measures the distance and, on a wrong choice near the target, starts ShowLater and lowers
 * it.
 */
#include "game/missions/tutorial/shooting_mele.h"

#include "game/player/player_tps_controller.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Shooting_Mele);

using widgets::Show;

namespace {
// The player's last choice on the quick-select panel: a gun, or bare hands.
bool ChoseGun() {
  // Without a controller both helpers answer false, which counts as not chosen.
  const Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  return p && p->shootLevel;
}
bool ChoseHands() {
  const Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  return p && p->MeleeLevel;
}
}  // namespace

void Shooting_Mele::Describe(engine::TypeInfo<Shooting_Mele>& t) {
  t.field("mission_type", &Shooting_Mele::mission_type)
      .field("player", &Shooting_Mele::player, engine::Required)
      .field("target", &Shooting_Mele::target, engine::Required)
      .field("dist", &Shooting_Mele::dist, engine::Transient)
      .field("Check", &Shooting_Mele::Check, engine::Transient)
      .field("InstuctionLevel", &Shooting_Mele::InstuctionLevel)
      .field("InstructionLevel1", &Shooting_Mele::InstructionLevel1)
      .field("LastWarning", &Shooting_Mele::LastWarning)
      .field("LastWarning1", &Shooting_Mele::LastWarning1)
      .op("ok", &Shooting_Mele::ok)
      .op("ok1", &Shooting_Mele::ok1);
}

void Shooting_Mele::Start() {
  StartCoroutine(Instruct());
}

engine::Routine Shooting_Mele::Instruct() {
  // Raised before the wait, so the warning near the target does not depend on the instruction
  // having been shown.
  Check = true;
  co_await engine::Wait(kInstructionDelay);
  if (mission_type == MissionType::Shoot && !ChoseGun()) Show(InstuctionLevel, true);
  if (mission_type == MissionType::Melee && !ChoseHands()) Show(InstructionLevel1, true);
}

// The panel is taken by value because the routine uses it after a wait, when a reference to the
// caller's argument might no longer be valid.
engine::Routine Shooting_Mele::ShowLater(engine::Ref<engine::GameObject> panel) {
  co_await engine::Wait(kWarningDelay);
  Show(panel, true);
}

void Shooting_Mele::Update() {
  if (!player || !target) return;
  dist = engine::Vector3::Distance(player->position(), target->position());
  // A distance of exactly 20 already counts as near.
  if (dist > kWarningDistance || !Check) return;
  if (mission_type == MissionType::Shoot) {
    // `Check` stays up here, so a player who changes to the wrong choice later is still warned.
    if (ChoseGun()) return;
    StartCoroutine(ShowLater(LastWarning));
    Check = false;
  } else if (!ChoseHands()) {
    StartCoroutine(ShowLater(LastWarning1));
    Check = false;
  }
}

void Shooting_Mele::ok() {
  engine::Log::Info("ok");
}

void Shooting_Mele::ok1() {
  engine::Log::Info("ok1");
}
