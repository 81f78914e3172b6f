/*
 * Builds the pools in Start, then offers path nodes for placement in two ways: LateUpdate does so
 * for pedestrians, and two coroutines take turns doing so for cars. Nodes are searched around the
 * manager and tested against the camera's view. Placing a person or traffic car then means
 * checking for crowding, checking the counters, drawing an inactive object, moving it to the node,
 * giving it its path and switching it on. The busy cap is tested on the sum of the three traffic
 * counters, so a change to one kind's bookkeeping affects the others.
 */
#include "game/population/ai_manager.h"

#include <algorithm>
#include <array>

#include "engine/physics/physics.h"
#include "engine/reflect/statics.h"
#include "engine/scene/scene_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"

BOROUGH_REGISTER(AI_Manager);
BOROUGH_STATIC(AI_Manager, ai_manager_singleton);
BOROUGH_STATIC(AI_Manager, Player);
BOROUGH_STATIC(AI_Manager, Player_football);
BOROUGH_STATIC(AI_Manager, count);
BOROUGH_STATIC(AI_Manager, quality_level);
BOROUGH_STATIC(AI_Manager, create_car_or_not);
BOROUGH_STATIC(AI_Manager, create_human_or_not);
BOROUGH_STATIC(AI_Manager, once);
BOROUGH_STATIC(AI_Manager, once_human_ai);
BOROUGH_STATIC(AI_Manager, shooting_level);

void AI_Manager::Describe(engine::TypeInfo<AI_Manager>& t) {
  using engine::Transient;
  using M = AI_Manager;
  t.field("total_cars_pool_spawned", &M::total_cars_pool_spawned)
      .field("cars", &M::cars)
      .field("total_human_pool_spawned", &M::total_human_pool_spawned)
      .field("human", &M::human)
      .field("Police_human", &M::Police_human)
      .field("cars_ai", &M::cars_ai)
      .field("humans_ai", &M::humans_ai)
      .field("police_humans_ai", &M::police_humans_ai)
      .field("police_cars_ai", &M::police_cars_ai)
      .field("radius_for_creating_ai_cars", &M::radius_for_creating_ai_cars)
      .field("radius_for_creating_ai_humans", &M::radius_for_creating_ai_humans)
      .field("radius_avoid_near_obstacle", &M::radius_avoid_near_obstacle)
      .field("radius_avoid_near_human", &M::radius_avoid_near_human)
      .field("mask_for_forward_path", &M::mask_for_forward_path)
      .field("mask_for_backward_path", &M::mask_for_backward_path)
      .field("mask_for_near_cars", &M::mask_for_near_cars)
      .field("mask_for_near_human", &M::mask_for_near_human)
      .field("mask_for_humanai_path", &M::mask_for_humanai_path)
      .field("police_star_img", &M::police_star_img)
      .field("all_cars_spawned", &M::all_cars_spawned, Transient)
      .field("all_ai_characters_spawned", &M::all_ai_characters_spawned, Transient)
      .field("all_ai_police_characters_spawned", &M::all_ai_police_characters_spawned, Transient)
      .field("default_police_human", &M::default_police_human, Transient)
      .field("ai_path_nodes", &M::ai_path_nodes, Transient)
      .field("human_ai_path_nodes", &M::human_ai_path_nodes, Transient)
      .field("avoid_near_obstacle", &M::avoid_near_obstacle, Transient)
      .field("random_starting_distance", &M::random_starting_distance, Transient)
      .field("visible_fwd", &M::visible_fwd, Transient)
      .field("visible_bwd", &M::visible_bwd, Transient)
      .field("random_car", &M::random_car, Transient)
      .field("random_human", &M::random_human, Transient)
      .field("traffic_car_counter", &M::traffic_car_counter, Transient)
      .field("traffic_human_counter", &M::traffic_human_counter, Transient)
      .field("traffic_police_counter", &M::traffic_police_counter, Transient)
      .field("repeat_for_cars_ai", &M::repeat_for_cars_ai, Transient)
      .field("repeat_for_humans_ai", &M::repeat_for_humans_ai, Transient)
      .field("cam", &M::cam, Transient)
      .op("Create_humans_intelligently", &M::Create_humans_intelligently)
      .op("Create_cars_intelligently", &M::Create_cars_intelligently)
      .op("update_ai", &M::update_ai)
      .op("update_ai_backward_path", &M::update_ai_backward_path)
      .op("police_five_stars", &M::police_five_stars);
  DescribeWanted(t);
}

void AI_Manager::Awake() {
  if (!ai_manager_singleton) ai_manager_singleton = this;
  cam = engine::Camera::main(world());
}

void AI_Manager::Start() {
  Player = world().FindWithTag("Player");
  Player_football = world().FindWithTag("player_football");
  default_police_human = Police_human;
  const int level = world().app.qualityLevel;
  if (level >= 0 && level <= 3) quality_level = level;

  BuildPool(cars_ai, total_cars_pool_spawned, repeat_for_cars_ai, all_cars_spawned);
  BuildPool(humans_ai, total_human_pool_spawned, repeat_for_humans_ai, all_ai_characters_spawned);
  BuildPolicePool();

  EnemySubscribe::radius_to_destroy_human = radius_for_creating_ai_humans;
  main_car_ai_script::radius_to_destroy_vehicle = radius_for_creating_ai_cars;

  StartCoroutine("update_ai");
  Reset_police_stars();
  if (world().scenes().GetActiveScene().name == "third") shooting_level = true;
}

// Entry i of the templates while i is within them, a random one beyond.
void AI_Manager::BuildPool(const std::vector<engine::Ref<engine::GameObject>>& templates,
                           int32_t size, int32_t& repeat,
                           std::vector<engine::Ref<engine::GameObject>>& pool) {
  const int32_t n = static_cast<int32_t>(templates.size());
  // Without templates the loop would have nothing to index. Only a positive size is logged, since
  // zero simply asks for no pool.
  if (n == 0) {
    if (size > 0)
      engine::Log::Errorf("AI_Manager on {}: a pool of {} without templates stays empty",
                          gameObject().path(), size);
    return;
  }
  for (int32_t i = 0; i < size; ++i) {
    // With 3 templates and a size of 5, entries 0 to 2 copy templates 0 to 2 and entries 3 and 4
    // draw at random. The draw is used directly as an index, so this relies on Range leaving out
    // its upper bound.
    repeat = i < n ? i : world().random.Range(0, n);
    const engine::GameObject* original = templates[static_cast<size_t>(repeat)].get();
    if (!original) continue;
    engine::GameObject* copy = world().Instantiate(*original, original->transform().position(),
                                                   engine::Quaternion::identity());
    copy->set_name(original->name() + "_" + std::to_string(i));
    copy->SetActive(true);
    pool.emplace_back(copy);
  }
}

// One police character per template; a count beyond the templates makes as many as there are.
void AI_Manager::BuildPolicePool() {
  const int32_t n = static_cast<int32_t>(police_humans_ai.size());
  if (Police_human > n)
    engine::Log::Errorf(
        "AI_Manager on {}: Police_human is {} but there are {} police templates; making {}",
        gameObject().path(), Police_human, n, n);
  // A Police_human of 5 with 3 templates makes 3 copies; zero or less makes none. Police_human
  // itself is not lowered here.
  for (int32_t i = 0; i < std::min(Police_human, n); ++i) {
    const engine::GameObject* original = police_humans_ai[static_cast<size_t>(i)].get();
    if (!original) continue;
    engine::GameObject* copy = world().Instantiate(*original, original->transform().position(),
                                                   engine::Quaternion::identity());
    copy->set_name(original->name() + "_" + std::to_string(i));
    copy->SetActive(true);
    all_ai_police_characters_spawned.emplace_back(copy);
  }
}

void AI_Manager::LateUpdate() {
  PlacePedestrians();
  Decay_police_stars();
}

// Looks for the main camera again whenever the cached reference is empty. The result can still be
// null, and the callers here then treat nodes as out of view.
engine::Camera* AI_Manager::ViewCamera() {
  if (!cam) cam = engine::Camera::main(world());
  return cam.get();
}

void AI_Manager::FindNodes(float radius, int32_t mask,
                           std::vector<engine::Ref<engine::Collider>>& out) {
  out.clear();
  for (engine::Collider* c :
       engine::Physics::OverlapSphere(world(), transform().position(), radius, mask))
    out.emplace_back(c);
}

void AI_Manager::PlacePedestrians() {
  // Without a camera every node counts as out of view.
  const engine::Camera* view = ViewCamera();
  std::array<engine::Plane, 6> planes{};
  if (view) planes = engine::GeometryUtility::CalculateFrustumPlanes(*view);
  auto in_view = [&](const engine::Collider& node) {
    return view && engine::GeometryUtility::TestPlanesAABB(planes, node.bounds());
  };
  const float radius = static_cast<float>(radius_for_creating_ai_humans);
  // Each pass searches afresh: nodes in view first, then nodes wholly out of view. Neither the
  // nodes nor the camera move between the passes, so a node the second search finds at the
  // same place in the list keeps the first pass's answer (the bounds walk up the node's parents).
  first_pass_nodes_.clear();
  for (bool first_pass : {true, false}) {
    FindNodes(radius, mask_for_humanai_path, human_ai_path_nodes);
    for (size_t i = 0; i < human_ai_path_nodes.size(); ++i) {
      const engine::Collider* node = human_ai_path_nodes[i].get();
      // Empty entries are recorded too, so that position i here matches position i in the node
      // list when the second pass compares them.
      if (first_pass) first_pass_nodes_.push_back({node, node && in_view(*node)});
      if (!node) continue;
      bool seen;
      if (first_pass) {
        seen = first_pass_nodes_.back().in_view;
      } else if (i < first_pass_nodes_.size() && first_pass_nodes_[i].node == node) {
        seen = first_pass_nodes_[i].in_view;
      } else {
        seen = in_view(*node);
      }
      // The first pass keeps nodes with seen true, the second those with seen false: a node in
      // view gives true against true and is offered, then true against false and is skipped.
      if (seen != first_pass) continue;
      Create_humans_intelligently(&node->transform());
    }
  }
}

bool AI_Manager::Crowded(const engine::Vector3& at, float radius, int32_t mask) {
  avoid_near_obstacle.clear();
  for (engine::Collider* c : engine::Physics::OverlapSphere(world(), at, radius, mask))
    avoid_near_obstacle.emplace_back(c);
  return !avoid_near_obstacle.empty();
}

// With a scale of 1 and counters of 6, 0 and 4, busy is 10 and passes the cap; at 11 it passes
// only at quality level 0, and at 16 it is refused there too. A counter equal to its limit still
// passes.
bool AI_Manager::Allowed(int32_t limit, int32_t counter) const {
  const int32_t busy = traffic_human_counter + traffic_police_counter + traffic_car_counter;
  return limit >= counter && busy < kBusyCap * busy_cap_scale &&
         (quality_level == 0 || busy <= kBusyCapReduced * busy_cap_scale);
}

int32_t AI_Manager::ActiveCount(const std::vector<engine::Ref<engine::GameObject>>& pool) {
  return static_cast<int32_t>(
      std::count_if(pool.begin(), pool.end(), [](const auto& o) { return o && o->activeSelf(); }));
}

// Draws with replacement, so an inactive object can be missed: with 4 entries of which 1 is
// inactive, the four draws miss it about 32% of the time. The callers here take null as nothing to
// place this time.
engine::GameObject* AI_Manager::DrawInactive(
    const std::vector<engine::Ref<engine::GameObject>>& pool, int32_t& drawn) {
  const int32_t n = static_cast<int32_t>(pool.size());
  for (int32_t k = 0; k < n; ++k) {
    drawn = world().random.Range(0, n);
    engine::GameObject* o = pool[static_cast<size_t>(drawn)].get();
    if (o && !o->activeSelf()) return o;
  }
  return nullptr;
}

void AI_Manager::Create_humans_intelligently(engine::Ref<engine::Transform> current_node) {
  engine::Transform* node = current_node.get();
  if (!node) return;
  // Tested before the counters, so a crowded node leaves the running sum as it was.
  if (Crowded(node->position(), radius_avoid_near_human, mask_for_near_human)) {
    create_human_or_not = false;
    return;
  }
  // The sum builds up over calls. With a limit of 10, the other counters at 0 and 3 people active,
  // the first call gives 3 and places one, the next gives 3 + 4 = 7 and places one, and the third
  // gives 7 + 5 = 12, is refused and sets the counter back to 0.
  traffic_human_counter += ActiveCount(all_ai_characters_spawned);
  if (!Allowed(human, traffic_human_counter)) {
    create_human_or_not = false;
    traffic_human_counter = 0;
    return;
  }
  // Records that the test passed, not that someone was placed: the draw below can still come back
  // empty.
  create_human_or_not = true;
  engine::GameObject* person = DrawInactive(all_ai_characters_spawned, random_human);
  if (!person) return;
  // Position and path are set before SetActive, so code that runs on activation already finds
  // them.
  person->transform().set_position(node->position());
  if (auto* subscribe = person->GetComponent<EnemySubscribe>()) {
    subscribe->path_ref = node->parent();
    subscribe->currentnode = node->GetSiblingIndex();
  }
  person->SetActive(true);
  wrap_count();
}

void AI_Manager::Create_cars_intelligently(engine::Ref<engine::Transform> current_node) {
  engine::Transform* node = current_node.get();
  if (!node) return;
  if (Crowded(node->position(), radius_avoid_near_obstacle, mask_for_near_cars)) {
    create_car_or_not = false;
    return;
  }
  traffic_car_counter += ActiveCount(all_cars_spawned);
  if (!Allowed(cars, traffic_car_counter)) {
    create_car_or_not = false;
    traffic_car_counter = 0;
    return;
  }
  create_car_or_not = true;
  // Cleared on a pass as well as on a refusal, so this method carries no sum over: with cars at 5,
  // a counter starting at 0 and the busy cap not reached, 5 active cars pass and 6 are refused.
  traffic_car_counter = 0;
  engine::GameObject* car = DrawInactive(all_cars_spawned, random_car);
  if (!car) return;
  car->transform().set_position(node->position());
  if (auto* script = car->GetComponent<main_car_ai_script>()) {
    script->path_ref = node->parent();
    script->currentnode = node->GetSiblingIndex();
  }
  // Set only when a car was really drawn; while it stays true, ScanCars places nothing.
  once = true;
  car->SetActive(true);
}

// Compares nodes with a visibility flag that outlives the scan. Say visible_fwd is false and the
// nodes beyond the start distance are out, out, in: the first two match neither branch, and the
// third flips the flag and is offered for placement. The next forward scan then waits for a node
// out of view. A scan ends at its first placement attempt, even if no car results.
void AI_Manager::ScanCars(bool forward) {
  const int32_t low = forward ? kForwardStartDistance : kBackwardStartDistance;
  FindNodes(static_cast<float>(radius_for_creating_ai_cars),
            forward ? mask_for_forward_path : mask_for_backward_path, ai_path_nodes);
  // Drawn anew for each scan. With a radius of 90, a forward draw of 60 skips nodes at 60 or
  // nearer, which varies how far away cars appear.
  random_starting_distance =
      static_cast<float>(world().random.Range(low, radius_for_creating_ai_cars));
  const engine::Camera* view = ViewCamera();
  std::array<engine::Plane, 6> planes{};
  if (view) planes = engine::GeometryUtility::CalculateFrustumPlanes(*view);
  const engine::Vector3 here = transform().position();
  bool& visible = forward ? visible_fwd : visible_bwd;
  for (size_t i = 0; i < ai_path_nodes.size(); ++i) {
    const engine::Collider* node = ai_path_nodes[i].get();
    if (!node) continue;
    engine::Transform& at = node->transform();
    if (engine::Vector3::Distance(at.position(), here) <= random_starting_distance) continue;
    const bool in_view = view && engine::GeometryUtility::TestPlanesAABB(planes, node->bounds());
    // The backward scan waits for the opposite view: out of view first, then in view.
    const bool seen = forward ? in_view : !in_view;
    if (seen && !visible) {
      // Flipped even when once blocks the placement, so the remaining nodes are judged against the
      // new value.
      visible = true;
      if (once) continue;
      Place_scan_car(&at);
      return;
    }
    if (!seen && visible) {
      visible = false;
      if (!once) {
        Place_scan_car(&at);
        return;
      }
    }
  }
}

engine::Routine AI_Manager::update_ai() {
  ScanCars(true);
  co_await engine::Wait(kScanPause);
  once = false;
  // Starting the other coroutine is this one's last step, so the two form a chain instead of
  // running side by side: forward at 0 seconds, backward at about 1, forward again at about 2.
  StartCoroutine("update_ai_backward_path");
}

engine::Routine AI_Manager::update_ai_backward_path() {
  ScanCars(false);
  co_await engine::Wait(kScanPause);
  once = false;
  StartCoroutine("update_ai");
}

void AI_Manager::Report_crime() {
  if (ai_manager_singleton) ai_manager_singleton->police_five_stars();
}
