#pragma once
// The population manager: fills the streets around its own position with pooled people and
// traffic cars. The pools are made once, at start-up, from the templates; during play nothing is
// made or destroyed: an inactive pooled object is moved to a path node near the manager and
// switched on, and it switches itself off again when far from the camera, which returns it to
// the pool.
//
// Pedestrians are tried every frame after all other per-frame work, on the path nodes within
// `radius_for_creating_ai_humans`: first on every node in the camera's view, then, after a fresh
// search, on every node wholly out of it. Cars come from two timed sequences that take turns one
// second apart, "update_ai" on the forward lanes and "update_ai_backward_path" on the backward
// ones; each places at most one car, alternating between a node in view and one out of view.
//
// The placement counters are running sums: a placement test adds the number of active pooled
// objects to its counter and is refused once the counter passes the limit or the three counters
// together reach the busy cap of 16 (or pass 10 above quality level 0); a refusal clears that
// counter. The pedestrian counter is not cleared by a granted placement, so
// it grows over successive placements until one is refused; the car counter restarts at every
// granted placement.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

enum class five_star_police : int32_t;

class AI_Manager : public engine::Behaviour {
  BOROUGH_TYPE(AI_Manager, engine::Behaviour)
 public:
  static inline engine::Ref<AI_Manager> ai_manager_singleton;
  // The player's two bodies, found by tag at start-up.
  static inline engine::Ref<engine::GameObject> Player;
  static inline engine::Ref<engine::GameObject> Player_football;
  // People placed while it is 0 walk their loops forward, the others backward.
  static inline int32_t count = 0;
  // 0 lifts the busy cap from 10 counted objects to 15.
  static inline int32_t quality_level = 0;
  // The outcome of the latest pedestrian and car placement tests.
  static inline bool create_car_or_not = false;
  static inline bool create_human_or_not = false;
  // A car was placed since the last car scan's wait.
  static inline bool once = false;
  static inline bool once_human_ai = false;
  // The loaded scene is the shooting level.
  static inline bool shooting_level = false;

  // The busy cap: placements are refused once the three counters together reach this.
  static constexpr int32_t kBusyCap = 16;
  // Above quality level 0 the counters together may not pass this.
  static constexpr int32_t kBusyCapReduced = 10;
  // Both busy caps are multiplied by this (1 in the game; benchmarks scale the population).
  static inline int32_t busy_cap_scale = 1;
  // The car scans' nearest usable node lies beyond a random distance from this up to the radius.
  static constexpr int32_t kForwardStartDistance = 20;
  static constexpr int32_t kBackwardStartDistance = 30;
  static constexpr float kScanPause = 1.0f;  // seconds between the two car scans

  // ----- set per scene -----
  int32_t total_cars_pool_spawned = 0;   // traffic cars made at start-up
  int32_t cars = 0;                      // limit of the car placement
  int32_t total_human_pool_spawned = 0;  // pedestrians made at start-up
  int32_t human = 0;                     // limit of the pedestrian placement
  // Police characters made at start-up (one per template), and the police placement's limit.
  int32_t Police_human = 0;
  std::vector<engine::Ref<engine::GameObject>> cars_ai;           // traffic car templates
  std::vector<engine::Ref<engine::GameObject>> humans_ai;         // pedestrian templates
  std::vector<engine::Ref<engine::GameObject>> police_humans_ai;  // police character templates
  std::vector<engine::Ref<engine::GameObject>> police_cars_ai;    // police car templates
  // Search radius for car nodes, and the cars' despawn distance from the camera (world units).
  int32_t radius_for_creating_ai_cars = 90;
  // Search radius for pedestrian nodes, and the people's despawn distance from the camera.
  int32_t radius_for_creating_ai_humans = 80;
  // No car is placed on a node with anything of `mask_for_near_cars` this close.
  float radius_avoid_near_obstacle = 0.0f;
  // No person is placed on a node with anything of `mask_for_near_human` this close.
  float radius_avoid_near_human = 0.0f;
  int32_t mask_for_forward_path = -1;          // node colliders of the forward car lanes
  int32_t mask_for_backward_path = -1;         // node colliders of the backward car lanes
  int32_t mask_for_near_cars = -1;             // what blocks a car's placement
  int32_t mask_for_near_human = -1;            // what blocks a person's placement
  int32_t mask_for_humanai_path = -1;          // node colliders of the pedestrian paths
  engine::Ref<engine::Image> police_star_img;  // the wanted-level meter

  // ----- run-time state -----
  std::vector<engine::Ref<engine::GameObject>> all_cars_spawned;
  std::vector<engine::Ref<engine::GameObject>> all_ai_characters_spawned;
  std::vector<engine::Ref<engine::GameObject>> all_ai_police_characters_spawned;
  int32_t default_police_human = 0;  // `Police_human` as the scene set it
  // The colliders of the latest searches: car nodes, pedestrian nodes, and what was near a node.
  std::vector<engine::Ref<engine::Collider>> ai_path_nodes;
  std::vector<engine::Ref<engine::Collider>> human_ai_path_nodes;
  std::vector<engine::Ref<engine::Collider>> avoid_near_obstacle;
  float random_starting_distance = 0.0f;
  // The visibility that the forward and the backward car scan wait to see change.
  bool visible_fwd = false;
  bool visible_bwd = false;
  int32_t random_car = 0;    // the latest pool index drawn for a car
  int32_t random_human = 0;  // the latest pool index drawn for a person
  int32_t traffic_car_counter = 0;
  int32_t traffic_human_counter = 0;
  int32_t traffic_police_counter = 0;
  int32_t repeat_for_cars_ai = 0;    // template index while building the car pool
  int32_t repeat_for_humans_ai = 0;  // template index while building the pedestrian pool
  engine::Ref<engine::Camera> cam;   // the main camera

  // ----- the wanted level and the police response (wanted_level.cpp) -----
  // The level, zero to five stars; it falls only all the way to zero, when its timer runs out.
  static inline five_star_police police_star{};
  // Crimes counted toward the next level: a promotion leaves it, only the fall to zero clears it.
  static inline int32_t counter_increment_star = 0;
  // Seconds until the level falls to zero; it stands still in the shooting level.
  static inline float timer_decrement_police_stars = 0.0f;
  // An officer was placed and no placing sequence has waited since.
  static inline bool once_police_ai = false;
  int32_t count_police_active_cars = 0;     // police cars made
  engine::Ref<engine::GameObject> cop_car;  // the latest police car made

  // Set the level directly, as a promotion to it would, and start a placing sequence.
  void star_change_first();
  void star_change_second();
  void star_change_third();
  void star_change_fourth();
  void star_change_fifth();
  // Places officers (soldiers at five stars) out of the camera's view while the level is above
  // zero: one placement per wait, however many of these run side by side.
  engine::Routine Update_police_ai();
  // Places one officer (soldier at five stars) from the police pool on the node and sends it
  // after the player with a fresh gun, unless the node is crowded or the pool's limit is met.
  void Create_police_man_intelligently(engine::Ref<engine::Transform> current_node);
  // The car scans' placement from three stars up: a new police car on the node while fewer than
  // 3, 5 or 6 (at three, four and five stars) are in the city; at one and two stars only one
  // more placing sequence.
  void Create_police_cars_smartly(engine::Ref<engine::Transform> current_node);
  // Police cars made in this scene, for the run's summary.
  int64_t police_cars_total = 0;
  // The per-frame run-down of the level's timer.
  void Decay_police_stars();
  // The level back to zero: the meter empty and the crime count cleared.
  void Reset_police_stars();
  static void DescribeWanted(engine::TypeInfo<AI_Manager>& t);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Places one inactive pooled person on the node, if the rules allow.
  void Create_humans_intelligently(engine::Ref<engine::Transform> current_node);
  // Places one inactive pooled car on the node, if the rules allow.
  void Create_cars_intelligently(engine::Ref<engine::Transform> current_node);
  // The car scans: each scans once, waits a second, clears `once` and starts the other.
  engine::Routine update_ai();
  engine::Routine update_ai_backward_path();

  // Reports one crime.
  void police_five_stars();
  // Reports one crime to the scene's manager; nothing when the scene has none.
  static void Report_crime();

  // Placement wraps the direction counter after each person it switches on, so directions
  // alternate.
  static void wrap_count() {
    if (count >= 2) count = 0;
  }
  // Active objects of a pool.
  static int32_t ActiveCount(const std::vector<engine::Ref<engine::GameObject>>& pool);

  static void Describe(engine::TypeInfo<AI_Manager>& t);

 private:
  void BuildPool(const std::vector<engine::Ref<engine::GameObject>>& templates, int32_t size,
                 int32_t& repeat, std::vector<engine::Ref<engine::GameObject>>& pool);
  void BuildPolicePool();
  void PlacePedestrians();
  // One car scan on the forward (true) or backward lanes.
  void ScanCars(bool forward);
  // The node colliders within `radius` of the manager on `mask`.
  void FindNodes(float radius, int32_t mask, std::vector<engine::Ref<engine::Collider>>& out);
  // Anything of `mask` within `radius` of `at`; the colliders found go to `avoid_near_obstacle`.
  bool Crowded(const engine::Vector3& at, float radius, int32_t mask);
  // Whether the counters allow a placement under `limit` for `counter`.
  bool Allowed(int32_t limit, int32_t counter) const;
  // A random inactive object of the pool, drawing at most as many times as the pool is long.
  engine::GameObject* DrawInactive(const std::vector<engine::Ref<engine::GameObject>>& pool,
                                   int32_t& drawn);
  engine::Camera* ViewCamera();
  // The first pedestrian pass's nodes in the order found, with their view test.
  struct SeenNode {
    const engine::Collider* node;
    bool in_view;
  };
  std::vector<SeenNode> first_pass_nodes_;
  std::vector<engine::Ref<engine::GameObject>> police_cars_made_;  // still in the city or gone
  void SetMeter(float fill);
  // A car scan's placement: from three stars a police car while there is room for one, else a
  // traffic car.
  void Place_scan_car(engine::Ref<engine::Transform> node);
  // Step 1 of a placing sequence: one officer on the first pedestrian node out of view.
  void Place_police_out_of_view();
  // Raises the level to `level`, with its meter and its timer, and starts a placing sequence.
  void Promote(five_star_police level);
};
