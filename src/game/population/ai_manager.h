#pragma once
// The population manager and the wanted level: the shared instance, the shared fields the people
// read, the despawn radii and the crime report. The people and cars a scene places on their paths
// are switched on once, in the first frame, as placement switches on a pooled one.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

class AI_Manager : public engine::Behaviour {
  BOROUGH_TYPE(AI_Manager, engine::Behaviour)
 public:
  static inline engine::Ref<AI_Manager> ai_manager_singleton;
  // The player's two bodies, found by tag at start-up.
  static inline engine::Ref<engine::GameObject> Player;
  static inline engine::Ref<engine::GameObject> Player_football;
  // People placed while it is 0 walk their loops forward, the others backward.
  static inline int32_t count = 0;

  // Search radius for pedestrian nodes, and the people's despawn distance.
  int32_t radius_for_creating_ai_humans = 60;
  // The pooled people; a scene's placed people are listed here.
  std::vector<engine::Ref<engine::GameObject>> all_ai_characters_spawned;
  // Search radius for car nodes, and the cars' despawn distance.
  int32_t radius_for_creating_ai_cars = 120;
  // The pooled traffic cars; a scene's placed cars are listed here.
  std::vector<engine::Ref<engine::GameObject>> all_cars_spawned;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  // Reports one crime.
  void police_five_stars();
  // Reports one crime to the scene's manager; nothing when the scene has none.
  static void Report_crime();

  // Placement wraps the direction counter after each person it switches on, so directions
  // alternate; the per-frame work wraps it too for people switched on by other means.
  static void wrap_count() {
    if (count >= 2) count = 0;
  }

  static void Describe(engine::TypeInfo<AI_Manager>& t) {
    t.field("radius_for_creating_ai_humans", &AI_Manager::radius_for_creating_ai_humans)
        .field("all_ai_characters_spawned", &AI_Manager::all_ai_characters_spawned)
        .field("radius_for_creating_ai_cars", &AI_Manager::radius_for_creating_ai_cars)
        .field("all_cars_spawned", &AI_Manager::all_cars_spawned)
        .op("police_five_stars", &AI_Manager::police_five_stars);
  }

 private:
  void SwitchOnPlacedPeople();
  bool placed_switched_on_ = false;
};
