#pragma once
// Triggers that wake encounters:
// - `ActiveEnemies`: a car (tag "AI_Cars") arriving switches its enemy group on.
// - `DetectPlayer`: the player arriving switches on the component that sets the enemies on the
//   player.
// - `Jude_collider_active_enemies_gameobjects`: the player arriving switches its object on and,
//   when it has a guide panel, opens the guide with its text.
// - `AllSameNearObjectFindOut`: an object tagged "AllSame" arriving sends its walker to the
//   closest object tagged "AllSame".
#include <string>

#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/collider.h"

#include "game/missions/give_target_to_enemy_mission_based_generic.h"

class ActiveEnemies : public engine::Behaviour {
  BOROUGH_TYPE(ActiveEnemies, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Enemies;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<ActiveEnemies>& t) {
    t.field("Enemies", &ActiveEnemies::Enemies);
  }
};

class DetectPlayer : public engine::Behaviour {
  BOROUGH_TYPE(DetectPlayer, engine::Behaviour)
 public:
  engine::Ref<Give_Target_to_enemy_mission_based_generic>
      givePLayer_Target_To_Enemy_Mission_Based_Generic;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<DetectPlayer>& t) {
    t.field("givePLayer_Target_To_Enemy_Mission_Based_Generic",
            &DetectPlayer::givePLayer_Target_To_Enemy_Mission_Based_Generic);
  }
};

class Jude_collider_active_enemies_gameobjects : public engine::Behaviour {
  BOROUGH_TYPE(Jude_collider_active_enemies_gameobjects, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> objecttoactive;
  std::string guide_text;
  engine::Ref<engine::GameObject> mission_guide;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Jude_collider_active_enemies_gameobjects>& t) {
    using J = Jude_collider_active_enemies_gameobjects;
    t.field("objecttoactive", &J::objecttoactive)
        .field("guide_text", &J::guide_text)
        .field("mission_guide", &J::mission_guide);
  }
};

class AllSameNearObjectFindOut : public engine::Behaviour {
  BOROUGH_TYPE(AllSameNearObjectFindOut, engine::Behaviour)
 public:
  engine::Ref<engine::NavMeshAgent> ai_control;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<AllSameNearObjectFindOut>& t) {
    t.field("ai_control", &AllSameNearObjectFindOut::ai_control);
  }
};
