#include "game/population/ai_manager.h"

#include "engine/reflect/statics.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"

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
  main_car_ai_script::radius_to_destroy_vehicle = radius_for_creating_ai_cars;
}

void AI_Manager::LateUpdate() {
  if (!placed_switched_on_) SwitchOnPlacedPeople();
  wrap_count();
}

// People and cars switch themselves off before their first frame; by the first late work they all
// have.
void AI_Manager::SwitchOnPlacedPeople() {
  placed_switched_on_ = true;
  for (const auto& person : all_ai_characters_spawned) {
    if (!person || person->activeSelf()) continue;
    const auto* subscribe = person->GetComponent<EnemySubscribe>();
    if (!subscribe || !subscribe->path_ref) continue;
    person->SetActive(true);
    wrap_count();
  }
  for (const auto& car : all_cars_spawned) {
    if (!car || car->activeSelf()) continue;
    const auto* script = car->GetComponent<main_car_ai_script>();
    if (!script || !script->path_ref) continue;
    car->SetActive(true);
  }
}

void AI_Manager::police_five_stars() {}

void AI_Manager::Report_crime() {
  if (ai_manager_singleton) ai_manager_singleton->police_five_stars();
}
