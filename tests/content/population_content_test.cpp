// The city's population manager as the game ships it: where it rides, its templates, and pools,
// radii and node layout that let the Great preset's cap be met anywhere in the streets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/traffic/path_maker.h"
#include "platform/temp_folder.h"
#include "support/world_options.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class CityPopulation : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Status s = world.scenes().LoadScene("GamePlay");
    ASSERT_TRUE(s.ok()) << s.message;
    manager = world.FindObjectOfType<AI_Manager>(true);
    ASSERT_NE(manager, nullptr);
  }
  // The node positions of every loop under /Paths/<group> whose nodes sit on a layer of `mask`.
  std::vector<Vector3> Nodes(const char* group, int32_t mask) {
    std::vector<Vector3> out;
    GameObject* paths = world.FindAnyNamed(group);
    EXPECT_NE(paths, nullptr) << group;
    if (!paths) return out;
    for (int i = 0; i < paths->transform().childCount(); ++i) {
      engine::Transform* loop = paths->transform().GetChild(i);
      for (int k = 0; k < loop->childCount(); ++k) {
        engine::Transform* node = loop->GetChild(k);
        if ((mask >> node->gameObject().layer()) & 1) out.push_back(node->position());
      }
    }
    return out;
  }

  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
  AI_Manager* manager = nullptr;
};

TEST_F(CityPopulation, TheManagerRidesTheCameraRigWithTemplatesOfEveryKind) {
  ASSERT_NE(manager->transform().parent(), nullptr);
  EXPECT_EQ(manager->transform().parent()->gameObject().name(), "CameraRig");

  std::set<AI_Types> kinds;
  for (const auto& t : manager->humans_ai) {
    ASSERT_TRUE(t);
    auto* e = t->GetComponent<EnemySubscribe>();
    ASSERT_NE(e, nullptr) << t->name();
    EXPECT_FALSE(e->mission_enemy) << t->name() << " would never pool itself";
    kinds.insert(e->types_of_ai);
  }
  EXPECT_EQ(kinds.size(), 5u) << "civilians, gangsters, thugs, police and soldiers";
  ASSERT_GE(manager->police_humans_ai.size(), static_cast<size_t>(manager->Police_human));
  // Officers for one to four stars, soldiers for five.
  std::set<std::pair<std::string, AI_Types>> police;
  for (const auto& t : manager->police_humans_ai)
    police.emplace(t->tag(), t->GetComponent<EnemySubscribe>()->types_of_ai);
  EXPECT_EQ(police, (std::set<std::pair<std::string, AI_Types>>{
                        {"Enemy_Police", AI_Types::Police_AI}, {"Enemy_Army", AI_Types::Army_AI}}));
  std::set<std::string> models;
  for (const auto& t : manager->cars_ai) {
    auto* c = t->GetComponent<main_car_ai_script>();
    ASSERT_NE(c, nullptr) << t->name();
    EXPECT_FALSE(c->mission_car || c->environment_car || c->police_car) << t->name();
    models.insert(t->name());
  }
  EXPECT_EQ(models.size(), 4u);
  ASSERT_EQ(manager->police_cars_ai.size(), 1u);
  EXPECT_TRUE(manager->police_cars_ai[0]->GetComponent<main_car_ai_script>()->police_car);
}

// The counters let one more than the limit in; anything fewer in the pool caps the streets
// below the preset, and nodes too few or too close together leave the radius short of places.
TEST_F(CityPopulation, TheGreatPresetsCapCanBeMetAnywhereInTheStreets) {
  EXPECT_EQ(manager->human, 10);
  EXPECT_EQ(manager->cars, 10);
  EXPECT_EQ(manager->radius_for_creating_ai_humans, 80);
  EXPECT_EQ(manager->radius_for_creating_ai_cars, 90);
  EXPECT_GT(manager->total_human_pool_spawned, manager->human + 1);
  EXPECT_GT(manager->total_cars_pool_spawned, manager->cars + 1);

  const std::vector<Vector3> walks = Nodes("Walks", manager->mask_for_humanai_path);
  const std::vector<Vector3> forward = Nodes("Lanes", manager->mask_for_forward_path);
  const std::vector<Vector3> backward = Nodes("Lanes", manager->mask_for_backward_path);
  ASSERT_FALSE(walks.empty());
  ASSERT_FALSE(forward.empty());
  ASSERT_FALSE(backward.empty());
  for (const std::vector<Vector3>* set : {&walks, &forward, &backward})
    for (size_t i = 0; i + 1 < set->size(); ++i)
      EXPECT_GT(Vector3::Distance((*set)[i], (*set)[i + 1]),
                2.0f * std::max(manager->radius_avoid_near_human, 0.5f))
          << "neighbouring nodes would block each other";

  auto within = [](const std::vector<Vector3>& nodes, const Vector3& at, float from, float to) {
    int n = 0;
    for (const Vector3& p : nodes) {
      const float d = Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(at.x, 0, at.z));
      n += d > from && d <= to;
    }
    return n;
  };
  const float humans = static_cast<float>(manager->radius_for_creating_ai_humans);
  const float cars = static_cast<float>(manager->radius_for_creating_ai_cars);
  // The farthest starting distance a scan may draw leaves it the nodes beyond that.
  const float nearest_car = static_cast<float>(AI_Manager::kBackwardStartDistance);
  for (float x = -240.0f; x <= 240.0f; x += 20.0f)
    for (float z = -240.0f; z <= 240.0f; z += 20.0f) {
      const Vector3 at(x, 0, z);
      EXPECT_GE(within(walks, at, -1.0f, humans), manager->human + 1) << x << ", " << z;
      EXPECT_GE(within(forward, at, nearest_car, cars), manager->cars + 1) << x << ", " << z;
      EXPECT_GE(within(backward, at, nearest_car, cars), manager->cars + 1) << x << ", " << z;
    }
}

}  // namespace
