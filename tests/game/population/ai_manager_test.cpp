// The population manager on a small street: pools made once from the templates, the placement
// counters and their caps, the crowded-node rule, the two pedestrian passes, the direction
// counter and the alternating car scans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"
#include "people_fixture.h"

namespace {

using engine::Vector3;
using people_test::PersonDef;

// Counts the objects made after it starts watching.
struct CreationCounter final : engine::WorldObserver {
  int created = 0;
  void ObjectCreated(const engine::GameObject&) override { ++created; }
};

class Population : public people_test::Street {
 protected:
  // A path of node colliders on `layer`, one per (x, z).
  static std::string Nodes(const std::string& name, const std::string& layer,
                           const std::vector<std::pair<float, float>>& at) {
    std::string s = R"({"name": ")" + name + R"(", "components": [{"type": "Path_maker"}],
                        "children": [)";
    for (size_t i = 0; i < at.size(); ++i) {
      if (i) s += ",";
      s += R"({"name": "N)" + std::to_string(i) + R"(", "layer": ")" + layer +
           R"(", "position": [)" + std::to_string(at[i].first) + ", 0, " +
           std::to_string(at[i].second) + R"(], "components": [{"type": "BoxCollider",
             "size": [1, 0.1, 1], "isTrigger": true}]})";
    }
    return s + "]}";
  }
  // The manager with its pools; `fields` adds or overrides fields (a leading comma).
  void LoadManager(const std::string& fields, const std::string& more = "") {
    const std::string walker = PersonJson(PersonDef("Walker"));
    const std::string runner =
        PersonJson(PersonDef("Runner").Kind("Gangster_AI", "Enemy_Gangster"));
    std::string objects = R"({"name": "Templates", "active": false, "children": [)" + walker + "," +
                          runner + R"(,
        {"name": "Car", "layer": "Vehicles",
         "components": [{"type": "BoxCollider", "size": [2, 1.5, 4]}]}]},
        {"name": "Manager", "components": [{"type": "AI_Manager",
          "humans_ai": ["/Templates/Walker", "/Templates/Runner"],
          "total_human_pool_spawned": 4, "human": 10,
          "police_humans_ai": ["/Templates/Walker"], "Police_human": 1,
          "cars_ai": ["/Templates/Car"], "total_cars_pool_spawned": 3, "cars": 10,
          "radius_for_creating_ai_humans": 40, "radius_for_creating_ai_cars": 21,
          "radius_avoid_near_human": 2, "radius_avoid_near_obstacle": 2,
          "mask_for_humanai_path": 0, "mask_for_forward_path": 0, "mask_for_backward_path": 0,
          "mask_for_near_human": 512, "mask_for_near_cars": 16896)" +
                          fields + "}]}";
    objects += "," + Nodes("Walk", "PathNodes", {{0, 10}, {0, -10}, {6, 12}});
    if (!more.empty()) objects += "," + more;
    Load(objects);
    manager = w.FindAnyNamed("Manager")->GetComponent<AI_Manager>();
  }
  engine::Transform* Node(const std::string& path, int i) {
    return w.FindAnyNamed(path)->transform().GetChild(i);
  }
  int Active(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    return AI_Manager::ActiveCount(pool);
  }
  // The pooled person or car standing on the node, if any.
  engine::GameObject* On(const std::vector<engine::Ref<engine::GameObject>>& pool,
                         const engine::Transform* node) {
    for (const auto& o : pool)
      if (o && o->activeSelf() &&
          Vector3::Distance(o->transform().position(), node->position()) < 0.5f)
        return o.get();
    return nullptr;
  }

  AI_Manager* manager = nullptr;
};

TEST_F(Population, PoolsAreMadeOnceFromTheTemplatesAndWaitSwitchedOff) {
  LoadManager("");
  ASSERT_EQ(manager->all_ai_characters_spawned.size(), 4u);
  EXPECT_EQ(manager->all_ai_characters_spawned[0]->name(), "Walker_0");
  EXPECT_EQ(manager->all_ai_characters_spawned[1]->name(), "Runner_1");
  for (const auto& p : manager->all_ai_characters_spawned) {
    EXPECT_FALSE(p->activeSelf()) << p->name() << " pools itself at start-up";
    EXPECT_TRUE(p->GetComponent<EnemySubscribe>()->start_method_has_passed) << p->name();
  }
  EXPECT_EQ(manager->all_ai_police_characters_spawned.size(), 1u);
  EXPECT_EQ(manager->all_cars_spawned.size(), 3u);
  EXPECT_EQ(EnemySubscribe::radius_to_destroy_human, 40);
  EXPECT_EQ(main_car_ai_script::radius_to_destroy_vehicle, 21);

  // Placing every person, again and again, makes nothing new.
  CreationCounter counter;
  w.AddObserver(&counter);
  manager->mask_for_humanai_path = engine::LayerMask::GetMask({"PathNodes"});
  for (int round = 0; round < 3; ++round) {
    w.Frames(2);
    EXPECT_EQ(Active(manager->all_ai_characters_spawned), 3) << "three nodes";
    for (const auto& p : manager->all_ai_characters_spawned) p->SetActive(false);
  }
  w.RemoveObserver(&counter);
  EXPECT_EQ(counter.created, 0);
}

TEST_F(Population, MorePoliceThanTemplatesMakesOnePerTemplateAndSaysSo) {
  LoadManager(R"(, "Police_human": 3)");
  EXPECT_EQ(manager->all_ai_police_characters_spawned.size(), 1u);
  EXPECT_TRUE(engine::Log::CapturedContains("Police_human is 3 but there are 1 police templates"));
}

// The counters are running sums of the active objects counted at each test; the busy cap counts
// all three counters.
TEST_F(Population, PlacementCountersAccumulateUntilARefusalClearsThem) {
  struct Case {
    const char* name;
    int quality;
    int human_counter, car_counter, police_counter;
    int active_people;  // switched on before the test
    bool placed;
    int human_counter_after;
  } cases[] = {
      {"an empty street", 0, 0, 0, 0, 0, true, 0},
      {"the counter keeps what it had", 0, 5, 0, 0, 2, true, 7},
      {"past the limit of ten", 0, 9, 0, 0, 2, false, 0},
      {"at the limit", 0, 8, 0, 0, 2, true, 10},
      {"quality 0 allows a counted total of 15", 0, 8, 5, 0, 2, true, 10},
      {"but not 16", 0, 8, 6, 0, 2, false, 0},
      {"police count towards the cap", 0, 8, 0, 6, 2, false, 0},
      {"quality 1 allows 10", 1, 6, 2, 0, 2, true, 8},
      {"but not 11", 1, 6, 3, 0, 2, false, 0},
      {"quality 3 as 1", 3, 6, 3, 0, 2, false, 0},
  };
  LoadManager("");
  engine::Transform* node = Node("Walk", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& p : manager->all_ai_characters_spawned) p->SetActive(false);
    for (int i = 0; i < c.active_people; ++i) {
      manager->all_ai_characters_spawned[static_cast<size_t>(i)]->transform().set_position(
          {-30.0f + 5.0f * static_cast<float>(i), 0, 0});
      manager->all_ai_characters_spawned[static_cast<size_t>(i)]->SetActive(true);
    }
    AI_Manager::quality_level = c.quality;
    manager->traffic_human_counter = c.human_counter;
    manager->traffic_car_counter = c.car_counter;
    manager->traffic_police_counter = c.police_counter;
    manager->Create_humans_intelligently(node);
    EXPECT_EQ(AI_Manager::create_human_or_not, c.placed);
    EXPECT_EQ(On(manager->all_ai_characters_spawned, node) != nullptr, c.placed);
    EXPECT_EQ(manager->traffic_human_counter, c.human_counter_after);
  }
}

TEST_F(Population, AGrantedCarPlacementCountsAfreshAndAFullPoolPlacesNothing) {
  LoadManager("");
  for (const auto& c : manager->all_cars_spawned) c->SetActive(false);
  AI_Manager::quality_level = 0;
  manager->traffic_car_counter = 7;
  engine::Transform* node = Node("Walk", 2);
  manager->Create_cars_intelligently(node);
  EXPECT_TRUE(AI_Manager::create_car_or_not);
  EXPECT_EQ(manager->traffic_car_counter, 0);
  EXPECT_TRUE(AI_Manager::once);
  EXPECT_NE(On(manager->all_cars_spawned, node), nullptr);

  for (const auto& c : manager->all_cars_spawned) c->SetActive(true);
  AI_Manager::once = false;
  manager->Create_cars_intelligently(Node("Walk", 0));
  EXPECT_TRUE(AI_Manager::create_car_or_not) << "allowed, but every draw found an active car";
  EXPECT_FALSE(AI_Manager::once);
}

TEST_F(Population, NobodyIsPlacedOnANodeWithABodyWithinTheAvoidRadius) {
  struct Case {
    const char* name;
    int node;
    bool placed;
  } cases[] = {{"a person 1.5 m away", 0, false}, {"a person 2.6 m away", 2, true}};
  LoadManager("", PersonJson(PersonDef("Near").At(1.5f, 10).Mission()) + "," +
                      PersonJson(PersonDef("Far").At(8.6f, 12).Mission()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->Create_humans_intelligently(Node("Walk", c.node));
    EXPECT_EQ(AI_Manager::create_human_or_not, c.placed);
    EXPECT_EQ(On(manager->all_ai_characters_spawned, Node("Walk", c.node)) != nullptr, c.placed);
    for (const auto& p : manager->all_ai_characters_spawned) p->SetActive(false);
    manager->Create_cars_intelligently(Node("Walk", c.node));
    EXPECT_EQ(AI_Manager::create_car_or_not, c.placed);
  }
}

// With a limit of 0 one person is let in per frame; it goes to the node in view although the node
// behind the camera was found first.
TEST_F(Population, PedestriansAreTriedOnNodesInViewFirst) {
  LoadManager(R"(, "human": 0)", Nodes("Behind", "PathNodes", {{0, -20}}));
  // Walk's nodes (0, 10) and (6, 12) are in view, (0, -10) and Behind's are not.
  manager->mask_for_humanai_path = engine::LayerMask::GetMask({"PathNodes"});
  AI_Manager::quality_level = 0;
  w.Frames(1);
  EXPECT_EQ(Active(manager->all_ai_characters_spawned), 1);
  EXPECT_NE(On(manager->all_ai_characters_spawned, Node("Walk", 0)), nullptr);
  EXPECT_EQ(manager->traffic_human_counter, 0) << "the out-of-view pass was refused";
}

TEST_F(Population, WalkingDirectionsAlternateOverSuccessivePlacements) {
  LoadManager(R"(, "human": 10)");
  AI_Manager::count = 0;
  std::vector<AI_Behaviour_Wander> seen;
  for (int i = 0; i < 3; ++i) {
    manager->Create_humans_intelligently(Node("Walk", i));
    const engine::GameObject* p = On(manager->all_ai_characters_spawned, Node("Walk", i));
    ASSERT_NE(p, nullptr) << i;
    const auto* e = p->GetComponent<EnemySubscribe>();
    EXPECT_EQ(e->path_ref.get(), &w.FindAnyNamed("Walk")->transform());
    EXPECT_EQ(e->currentnode, i);
    seen.push_back(e->ai_behaviour_wandering);
    EXPECT_LT(AI_Manager::count, 2);
  }
  EXPECT_EQ(seen, (std::vector{AI_Behaviour_Wander::Wandering_forward,
                               AI_Behaviour_Wander::Wandering_backward,
                               AI_Behaviour_Wander::Wandering_forward}));
}

// Lane nodes just beyond the scan's starting distance ahead (in view) and behind, and one 10 m
// ahead, nearer than any starting distance: the forward scan puts its first car in view and its
// next out of view, the backward scan the other way round; neither uses the near node. The other
// scan sees no lanes.
TEST_F(Population, CarScansAlternateInViewAndOutOfViewBeyondTheStartingDistance) {
  struct Case {
    const char* name;
    bool forward;
    int radius;         // one more than the scan's starting distance
    double first_scan;  // seconds after the first frame
    int first_node, second_node;
  } cases[] = {{"forward", true, 21, 2.1, 1, 2}, {"backward", false, 31, 1.1, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float d = static_cast<float>(c.radius) - 0.5f;
    LoadManager(R"(, "radius_for_creating_ai_cars": )" + std::to_string(c.radius),
                Nodes("Lane", "Default", {{0, 10}, {0, d}, {0, -d}}));
    for (const auto& car : manager->all_cars_spawned) car->SetActive(false);
    (c.forward ? manager->mask_for_forward_path : manager->mask_for_backward_path) = 1;
    AI_Manager::quality_level = 0;
    w.Seconds(c.first_scan);
    EXPECT_FLOAT_EQ(manager->random_starting_distance, static_cast<float>(c.radius - 1));
    EXPECT_NE(On(manager->all_cars_spawned, Node("Lane", c.first_node)), nullptr);
    EXPECT_EQ(Active(manager->all_cars_spawned), 1);
    w.Seconds(2.0);
    EXPECT_NE(On(manager->all_cars_spawned, Node("Lane", c.second_node)), nullptr);
    EXPECT_EQ(Active(manager->all_cars_spawned), 2);
    EXPECT_EQ(On(manager->all_cars_spawned, Node("Lane", 0)), nullptr) << "too near";
    // The next case's street replaces this one; its manager is to be the shared one.
    AI_Manager::ai_manager_singleton.reset();
  }
}

}  // namespace
