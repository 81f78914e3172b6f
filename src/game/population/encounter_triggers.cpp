/*
 * Reacts to tagged colliders entering four kinds of trigger: the first three switch on an object
 * or component they refer to, and the last sends ai_control to the nearest other object tagged
 * "AllSame".
 */
#include "game/population/encounter_triggers.h"

#include <limits>

#include "game/missions/give_target_to_enemy_mission_based_generic.h"
#include "game/missions/mission_guide.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(ActiveEnemies);
BOROUGH_REGISTER(DetectPlayer);
BOROUGH_REGISTER(Jude_collider_active_enemies_gameobjects);
BOROUGH_REGISTER(AllSameNearObjectFindOut);

using widgets::Show;

void ActiveEnemies::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("AI_Cars")) Show(Enemies, true);
}

void DetectPlayer::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player") && givePLayer_Target_To_Enemy_Mission_Based_Generic)
    givePLayer_Target_To_Enemy_Mission_Based_Generic->set_enabled(true);
}

void Jude_collider_active_enemies_gameobjects::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  Show(objecttoactive, true);
  if (!mission_guide) return;
  // Written before the guide is shown, so that it does not appear with its previous text.
  mission_guide::SetGuideText(mission_guide, guide_text);
  Show(mission_guide, true);
}

void AllSameNearObjectFindOut::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("AllSame")) return;
  engine::Log::Info("yeah");
  if (!ai_control) return;
  const engine::Vector3 from = ai_control->transform().position();
  engine::GameObject* closest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* go : world().FindGameObjectsWithTag("AllSame")) {
    // The character's own object would otherwise win at distance 0.
    if (go == &ai_control->gameObject()) continue;
    const float d = engine::Vector3::Distance(from, go->transform().position());
    // The strict comparison keeps the first of equally near objects.
    if (d < best) {
      best = d;
      closest = go;
    }
  }
  // If no other object has the tag, the current destination stays as it is.
  if (closest) ai_control->set_destination(closest->transform().position());
}
