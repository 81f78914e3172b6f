// The shipped city's population at the Great preset: wherever the player goes the streets around
// it fill to the preset's limits from the pools, nothing is made after the first frame, and the
// run summary's population figures count what the pools did.
#include <gtest/gtest.h>

#include <cmath>

#include "app/event_log.h"
#include "app/population_tally.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/physics/camera.h"
#include "game/camera/free_look_cam.h"
#include "game/population/ai_manager.h"
#include "platform/temp_folder.h"
#include "support/past_tutorial.h"

namespace {

using engine::Vector3;

class CityPopulationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    app::SessionConfig config;
    config.seed = 7;
    config.data_dir = folder.path();
    config.scene = "GamePlay";
    session = std::make_unique<app::Session>(config, &log);
    const engine::Status started = session->Start(support::PastTheTutorial);
    ASSERT_TRUE(started.ok()) << started.message;
    engine::GameObject* hud = world().FindAnyNamed("HUD");
    ASSERT_NE(hud, nullptr);
    hud->SendMessage("Great_Quality");
    Frames(1);
    manager = AI_Manager::ai_manager_singleton.get();
    ASSERT_NE(manager, nullptr);
  }
  engine::World& world() { return session->world(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      session->Frame(app::InputState{});
      tally.AfterFrame(world());
    }
  }
  // Active pooled objects within `radius` of the camera.
  int Around(const std::vector<engine::Ref<engine::GameObject>>& pool, float radius) {
    const Vector3 cam = engine::Camera::main(world())->transform().position();
    int n = 0;
    for (const auto& o : pool)
      n += o && o->activeSelf() && Vector3::Distance(o->transform().position(), cam) <= radius;
    return n;
  }
  uint64_t Created() {
    const auto it = log.counts().find("created");
    return it == log.counts().end() ? 0 : it->second;
  }

  platform_test::TempFolder folder;
  app::EventLog log;
  std::unique_ptr<app::Session> session;
  app::PopulationTally tally;
  AI_Manager* manager = nullptr;
};

TEST_F(CityPopulationRun, StreetsRefillFromThePoolsWhereverThePlayerGoes) {
  EXPECT_EQ(AI_Manager::quality_level, 0);
  const uint64_t made = Created();
  engine::GameObject* player = world().FindWithTag("Player");
  FreeLookCam* rig = world().FindAnyNamed("CameraRig")->GetComponent<FreeLookCam>();
  ASSERT_NE(rig, nullptr);
  const Vector3 home = player->transform().position();
  struct Stop {
    const char* name;
    Vector3 at;
  } stops[] = {
      {"the start", home}, {"300 m away", {232.5f, 0.2f, 200.0f}}, {"back at the start", home}};
  const float people_reach = static_cast<float>(manager->radius_for_creating_ai_humans + 30);
  const float cars_reach = static_cast<float>(manager->radius_for_creating_ai_cars);
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    player->transform().set_position(stop.at);
    // The camera faces into the city, as a player's at its edge does: what the camera sees
    // decides where the scans may place, so the figures hold for that view.
    const Vector3 inward = Vector3::zero() - stop.at;
    if (inward.x * inward.x + inward.z * inward.z > 1.0f)
      rig->m_LookAngle = std::atan2(inward.x, inward.z) * engine::Mathf::Rad2Deg;
    Frames(60 * 5);
    EXPECT_EQ(Around(manager->all_ai_characters_spawned, people_reach), manager->human + 1)
        << "the limit and the one more the counter lets in";
    // Cars come one a scan at most, a second apart, and despawn at the radius they were placed
    // within: over ten seconds the street keeps a good part of the limit.
    double cars = 0.0;
    for (int i = 0; i < 60 * 10; ++i) {
      Frames(1);
      cars += Around(manager->all_cars_spawned, cars_reach) / 600.0;
    }
    EXPECT_GE(cars, 0.4 * manager->cars);
    EXPECT_LE(Around(manager->all_cars_spawned, cars_reach), manager->cars + 1);
  }
  EXPECT_EQ(Created(), made) << "nothing made after the first frame";

  const app::PopulationFigures& f = tally.figures();
  EXPECT_EQ(f.people.pool, manager->total_human_pool_spawned);
  EXPECT_EQ(f.cars.pool, manager->total_cars_pool_spawned);
  EXPECT_EQ(f.police_pool, manager->Police_human);
  EXPECT_EQ(f.people.active_max, manager->human + 1);
  EXPECT_GT(f.people.placements, f.people.pool) << "the pool was used more than once";
  EXPECT_GT(f.people.despawns, 0);
  EXPECT_GT(f.cars.placements, f.cars.pool);
  EXPECT_EQ(f.cars.placements - f.cars.despawns,
            AI_Manager::ActiveCount(manager->all_cars_spawned));
  EXPECT_LE(f.cars.active_max, manager->cars + 1);
  EXPECT_GT(f.people.active_mean, 8.0);
}

}  // namespace
