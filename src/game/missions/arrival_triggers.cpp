#include "game/missions/arrival_triggers.h"

#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_guide.h"
#include "game/missions/mission_timers.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(Trigger_Judge_player_mission_based);
BOROUGH_REGISTER(gun_get_mission_based);
BOROUGH_REGISTER(AddTime);

using widgets::Show;

namespace {
bool PlayerArrives(const engine::Behaviour& self, engine::Collider& other) {
  return other.CompareTag("Player") && self.gameObject().activeInHierarchy();
}
}  // namespace

void Trigger_Judge_player_mission_based::Describe(
    engine::TypeInfo<Trigger_Judge_player_mission_based>& t) {
  using T = Trigger_Judge_player_mission_based;
  t.field("mission_guide", &T::mission_guide)
      .field("text_to_guide", &T::text_to_guide)
      .field("mission_guide_script", &T::mission_guide_script, engine::Transient)
      .field("enemy1", &T::enemy1)
      .field("enemy2", &T::enemy2);
}

void Trigger_Judge_player_mission_based::Start() {
  if (mission_guide) mission_guide_script = mission_guide->GetComponent<Mission_Guide_panel>();
}

void Trigger_Judge_player_mission_based::OnTriggerEnter(engine::Collider& other) {
  if (!PlayerArrives(*this, other)) return;
  if (mission_guide_script) mission_guide_script->guide_text = text_to_guide;
  Show(mission_guide, true);
  Show(enemy1, true);
  Show(enemy2, true);
  gameObject().SetActive(false);
}

void gun_get_mission_based::Describe(engine::TypeInfo<gun_get_mission_based>& t) {
  t.field("next_destiny", &gun_get_mission_based::next_destiny)
      .field("mission", &gun_get_mission_based::mission);
}

void gun_get_mission_based::OnTriggerEnter(engine::Collider& other) {
  if (!PlayerArrives(*this, other)) return;
  Show(next_destiny, true);
  gameObject().SetActive(false);
}

void AddTime::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player") || !timer) return;
  timer->SetActive(true);
  if (auto* clock = timer->GetComponent<MissionClock>()) clock->time += static_cast<float>(addtime);
}
