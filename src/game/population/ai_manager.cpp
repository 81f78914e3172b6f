#include "game/population/ai_manager.h"

#include "engine/reflect/statics.h"
#include "game/population/enemy_subscribe.h"

BOROUGH_REGISTER(AI_Manager);
BOROUGH_STATIC(AI_Manager, ai_manager_singleton);
BOROUGH_STATIC(AI_Manager, Player);
BOROUGH_STATIC(AI_Manager, Player_football);
BOROUGH_STATIC(AI_Manager, count);

void AI_Manager::Awake() {
  if (!ai_manager_singleton) ai_manager_singleton = this;
}

void AI_Manager::Start() {
  Player = world().FindWithTag("Player");
  Player_football = world().FindWithTag("player_football");
  EnemySubscribe::radius_to_destroy_human = radius_for_creating_ai_humans;
}

void AI_Manager::LateUpdate() {
  if (!placed_switched_on_) SwitchOnPlacedPeople();
  wrap_count();
}

// People switch themselves off before their first frame; by the first late work they all have.
void AI_Manager::SwitchOnPlacedPeople() {
  placed_switched_on_ = true;
  for (const auto& person : all_ai_characters_spawned) {
    if (!person || person->activeSelf()) continue;
    const auto* subscribe = person->GetComponent<EnemySubscribe>();
    if (!subscribe || !subscribe->path_ref) continue;
    person->SetActive(true);
    wrap_count();
  }
}

void AI_Manager::police_five_stars() {}

void AI_Manager::Report_crime() {
  if (ai_manager_singleton) ai_manager_singleton->police_five_stars();
}
