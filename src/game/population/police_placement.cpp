// The police response: officers (soldiers at five stars) placed on pedestrian nodes out of the
// camera's view, sent after the player with a fresh gun, and police cars made at the car scans'
// nodes while the level is three stars or more.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/physics/physics.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"

namespace {

// Police cars allowed in the city at three, four and five stars.
constexpr std::array<int32_t, 3> kPoliceCarLimits = {3, 5, 6};

}  // namespace

void AI_Manager::Place_police_out_of_view() {
  // Without a camera every node counts as out of view.
  const engine::Camera* view = ViewCamera();
  std::array<engine::Plane, 6> planes{};
  if (view) planes = engine::GeometryUtility::CalculateFrustumPlanes(*view);
  std::vector<engine::Ref<engine::Collider>> nodes;
  FindNodes(static_cast<float>(radius_for_creating_ai_humans), mask_for_humanai_path, nodes);
  for (const auto& node : nodes) {
    if (!node || (view && engine::GeometryUtility::TestPlanesAABB(planes, node->bounds())))
      continue;
    if (!once_police_ai) {
      Create_police_man_intelligently(&node->transform());
      once_police_ai = true;
    }
    return;
  }
}

void AI_Manager::Create_police_man_intelligently(engine::Ref<engine::Transform> current_node) {
  engine::Transform* node = current_node.get();
  if (!node) return;
  if (Crowded(node->position(), radius_avoid_near_human, mask_for_near_human)) {
    create_human_or_not = false;
    return;
  }
  traffic_police_counter += ActiveCount(all_ai_police_characters_spawned);
  if (traffic_police_counter > Police_human) {
    create_human_or_not = false;
    traffic_police_counter = 0;
    return;
  }
  const bool soldiers = police_star == five_star_police::fifth_star;
  const char* tag = soldiers ? "Enemy_Army" : "Enemy_Police";
  engine::GameObject* chosen = nullptr;
  for (const auto& officer : all_ai_police_characters_spawned)
    if (officer && !officer->activeSelf() && officer->CompareTag(tag)) {
      chosen = officer.get();
      break;
    }
  if (!chosen) return;

  chosen->transform().set_position(node->position());
  chosen->SetActive(true);
  auto* subscribe = chosen->GetComponent<EnemySubscribe>();
  if (!subscribe) return;
  subscribe->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
  engine::GameObject* quarry =
      soldiers && Player_Tps_Controller::robot_ball ? Player_football.get() : Player.get();
  subscribe->target = quarry ? engine::Ref<engine::Transform>(&quarry->transform())
                             : engine::Ref<engine::Transform>();
  (soldiers ? subscribe->can_shoot_big_guns : subscribe->can_shoot_short_guns) = true;
  subscribe->bullets_spawn_again_when_finished_and_respawn_enemy();
}

void AI_Manager::Place_scan_car(engine::Ref<engine::Transform> node) {
  if (police_star >= five_star_police::third_star) {
    const int64_t made = police_cars_total;
    Create_police_cars_smartly(node);
    if (police_cars_total != made) return;
  }
  Create_cars_intelligently(node);
}

void AI_Manager::Create_police_cars_smartly(engine::Ref<engine::Transform> current_node) {
  const int level = static_cast<int>(police_star);
  if (level == 0 || !current_node) return;
  if (level >= 3) {
    // Only the cars still in the city count toward the limit: a car destroyed after its chase
    // makes room for the next.
    std::erase_if(police_cars_made_,
                  [](const engine::Ref<engine::GameObject>& car) { return !car; });
    count_police_active_cars = static_cast<int32_t>(police_cars_made_.size());
    if (count_police_active_cars < kPoliceCarLimits[static_cast<size_t>(level - 3)] &&
        !police_cars_ai.empty() && police_cars_ai.front()) {
      engine::GameObject* car = world().Instantiate(
          *police_cars_ai.front(), current_node->position(), engine::Quaternion::identity());
      cop_car = car;
      if (auto* script = car->GetComponent<main_car_ai_script>()) script->police_car = true;
      police_cars_made_.emplace_back(car);
      ++count_police_active_cars;
      ++police_cars_total;
      StartCoroutine("Update_police_ai");
    }
  } else {
    StartCoroutine("Update_police_ai");
  }
  once = true;
}
