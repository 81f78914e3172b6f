// The small vehicle components of missions and cut-scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/health/generic_health_system.h"
#include "game/traffic/cut_scene_car.h"
#include "game/traffic/destroy_cars.h"
#include "game/traffic/follow_car.h"
#include "game/traffic/luxury_car.h"
#include "game/traffic/space_ship.h"
#include "support/frame_step.h"

namespace {

using support::kDt;

// Advances the world by whole frames. Rounding, not truncating, keeps a product such as 3.9 x 60
// from losing a frame when it falls just below 234.
void Seconds(engine::World& w, float s) {
  for (int i = 0, n = static_cast<int>(std::lround(s * 60.0f)); i < n; ++i) w.Step(kDt);
}

TEST(VehicleProps, DestroyCarsWaitsForEveryCarTaggedG) {
  engine::World w;
  engine::GameObject* a = w.CreateGameObject("CarA");
  a->set_tag("G");
  engine::GameObject* b = w.CreateGameObject("CarB");
  b->set_tag("G");
  engine::GameObject* next = w.CreateGameObject("Next");
  next->SetActive(false);
  engine::GameObject* judge = w.CreateGameObject("Judge");
  auto* d = judge->AddComponent<DestroyCars>();
  d->Next = next;
  w.Step(kDt);
  // The first step has gathered both tagged cars. One is then destroyed and the other only
  // switched off, and the judge must count both as gone.
  EXPECT_EQ(d->cars.size(), 2u);
  w.Destroy(a);
  b->SetActive(false);  // a car switched off is gone as well
  Seconds(w, 0.1f);
  // Once no car is left, the judge turns Next on, clears its flag and switches its own object off.
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(judge->activeSelf());
  EXPECT_FALSE(d->check);
}

TEST(VehicleProps, LuxuryCarLosesATenthPerKnock) {
  engine::World w;
  engine::GameObject* bar = w.CreateGameObject("Bar");
  auto* image = bar->AddComponent<engine::Image>();
  image->set_fillAmount(1.0f);
  engine::GameObject* car = w.CreateGameObject("Car");
  auto* lux = car->AddComponent<LuxuryCar>();
  lux->healthbar = image;
  auto* other = w.CreateGameObject("Other")->AddComponent<engine::BoxCollider>();
  // The handlers are called directly, without physics. A collision and a trigger cost the same, so
  // one of each leaves 1 - 0.1 - 0.1 = 0.8.
  lux->OnCollisionEnter(engine::Collision{});
  lux->OnTriggerEnter(*other);
  EXPECT_NEAR(image->fillAmount(), 0.8f, 1e-5f);
  // Ten more knocks would take 0.8 down to -0.2; the bar has to stop at 0.
  for (int i = 0; i < 10; ++i) lux->OnTriggerEnter(*other);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST(VehicleProps, SpaceShipShowsTheMessageThenTheDateFourSecondsLater) {
  engine::World w;
  engine::GameObject* msg = w.CreateGameObject("Msg");
  engine::GameObject* date = w.CreateGameObject("Date");
  msg->SetActive(false);
  date->SetActive(false);
  // Any behaviour stands in for the level's own component.
  auto* level = w.CreateGameObject("Level")->AddComponent<engine::LineRenderer>();
  level->set_enabled(false);
  auto* ship = w.CreateGameObject("Ship")->AddComponent<SpaceShip>();
  ship->msglevel3 = msg;
  ship->date = date;
  ship->level3 = level;
  w.Step(kDt);
  EXPECT_TRUE(msg->activeSelf());
  EXPECT_FALSE(date->activeSelf());
  // The wait starts with the first step. After 3.9 s the date must still be hidden, and 0.2 s
  // later, at about 4.1 s, both the date and the level component must be on.
  Seconds(w, 3.9f);
  EXPECT_FALSE(date->activeSelf());
  Seconds(w, 0.2f);
  EXPECT_TRUE(date->activeSelf());
  EXPECT_TRUE(level->enabled());
}

TEST(VehicleProps, CutSceneCarOpensItsDoorAboutTheWorldVertical) {
  engine::World w;
  engine::GameObject* car = w.CreateGameObject("Car");
  car->transform().set_rotation(engine::Quaternion::Euler(0, 0, 10));  // parked on a slope
  engine::GameObject* door = w.CreateGameObject("Door", &car->transform());
  const engine::Quaternion shut = door->transform().rotation();
  car->AddComponent<CutSceneCar>()->Door = &door->transform();
  w.Step(kDt);
  // Multiplying on the left turns the door about the world's vertical. With the factors swapped,
  // the axis would be the door's own up, which leans 10 degrees along with the car.
  const engine::Quaternion open = engine::Quaternion::AngleAxis(50, engine::Vector3::up()) * shut;
  EXPECT_NEAR(engine::Quaternion::Angle(door->transform().rotation(), open), 0.0f, 0.01f);
}

TEST(VehicleProps, FollowCarStopsNearTheCarAndDropsTheBagWhenDead) {
  engine::World w;
  engine::GameObject* car = w.CreateGameObject("Car");
  engine::GameObject* walker = w.CreateGameObject("Walker");
  // The walker stays off while its parts are wired together, so that its scripts first run with
  // every reference in place.
  walker->SetActive(false);
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  auto* health = walker->AddComponent<Generic_Health_System>();
  health->health = 100;
  engine::GameObject* hand = w.CreateGameObject("Hand", &walker->transform());
  hand->transform().set_localPosition({0.3f, 1.0f, 0});
  engine::GameObject* bag = w.CreateGameObject("Bag");
  bag->transform().set_position({30, 0, 0});
  auto* giver =
      w.CreateGameObject("Giver")->AddComponent<Give_player_target_to_enemy_mission_based>();
  giver->set_enabled(false);
  auto* f = walker->AddComponent<FollowCar>();
  f->ai = agent;
  f->car = &car->transform();
  f->bag = &bag->transform();
  f->hand = &hand->transform();
  f->give_Target_To_Enemy_ = giver;
  f->check = true;
  walker->SetActive(true);
  w.Step(kDt);
  EXPECT_FALSE(giver->enabled()) << "the bag is 30 m from the hand";
  // The hand is at (0.3, 1, 0), so the bag moves from about 29.7 m away to about 4.8 m, which is
  // close enough to enable the giver.
  bag->transform().set_position({5, 0, 0});
  w.Step(kDt);
  EXPECT_TRUE(giver->enabled());
  // Walker and car both stand at the origin, so the walker has already arrived and its speed is
  // set to zero.
  EXPECT_FLOAT_EQ(agent->speed, 0.0f);
  health->health = 0;
  w.Step(kDt);
  // With health at 0 the bag becomes a child of the hand and takes its exact position, so it no
  // longer lies where the test put it.
  EXPECT_EQ(bag->transform().parent(), &hand->transform());
  EXPECT_TRUE(bag->transform().position() == hand->transform().position());
}

}  // namespace
