/*
 * Checks small scene components in bare engine worlds: lights that take turns, movers and turners,
 * objects that copy or follow others, and a trigger that swaps points. Each test builds its own
 * world, sets a component's fields, steps the world by kDt and reads transforms or active flags.
 * Keyboard and mouse come from a source whose fields a test may change between steps. The trigger
 * is called directly with a collider.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/player/follow_child.h"
#include "game/player/gun_point.h"
#include "game/player/light_on_off.h"
#include "game/player/movement.h"
#include "game/player/player_movement.h"
#include "game/player/rotation_script.h"
#include "game/player/rotation_test_script.h"
#include "game/player/target_test_rotation.h"
#include "support/frame_step.h"

namespace {

// Fill copies the fields into each input frame it is given, so a key counts as held until the test
// takes it out of held.
struct Keys final : engine::InputSource {
  std::set<std::string, std::less<>> held;
  float mouse_x = 0.0f;
  void Fill(engine::InputFrame& f, const engine::Time&) override {
    for (const auto& k : held) f.keys.insert(k);
    f.Axis("Mouse X", mouse_x);
  }
};

using support::kDt;

TEST(CityProps, SirenLightsAlternateEverySpeedSeconds) {
  engine::World w;
  engine::GameObject* go = w.CreateGameObject("Siren");
  engine::GameObject* red = w.CreateGameObject("Red");
  engine::GameObject* blue = w.CreateGameObject("Blue");
  // The lights must start opposite, because they are expected to differ after every step; was_red
  // below matches this start.
  blue->SetActive(false);
  auto* l = go->AddComponent<lightOnOff>();
  l->redLight = red;
  l->blueLight = blue;
  l->speedCOntroll = 0.5f;
  int switches = 0;
  bool was_red = true;
  for (int i = 0; i < 120; ++i) {
    w.Step(kDt);
    EXPECT_NE(red->activeSelf(), blue->activeSelf());
    if (red->activeSelf() != was_red) ++switches;
    was_red = red->activeSelf();
  }
  // 120 steps are 2 s, or four half-second turns. The last may fall just after the final step
  // through rounding, so three is accepted too.
  EXPECT_GE(switches, 3);
  EXPECT_LE(switches, 4);
}

TEST(CityProps, SmallMovers) {
  engine::World w;
  auto& keys = engine::InputOf(w).AddSource<Keys>();
  engine::GameObject* drifter = w.CreateGameObject("Drifter");
  drifter->AddComponent<Movement>()->movementVector = {6.0f, 0, 0};
  engine::GameObject* spinner = w.CreateGameObject("Spinner");
  auto* r = spinner->AddComponent<rotation_script>();
  r->y = 2.0f;
  engine::GameObject* walker = w.CreateGameObject("Walker");
  walker->AddComponent<PlayerMovement>();
  keys.held = {"w", "a", "d"};  // a and d together cancel the sideways move
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  // The drifter's vector is units per second: 6 for one second gives 6. The spinner's y is degrees
  // per step: 2 over 60 steps gives 120.
  EXPECT_NEAR(drifter->transform().position().x, 6.0f, 1e-3);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 120.0f, 1e-2);
  EXPECT_NEAR(walker->transform().position().z, 10.0f, 1e-3);
  EXPECT_NEAR(walker->transform().position().x, 0.0f, 1e-4);

  // One step is enough: a mouse value of 1 turns the walker 5 degrees, and x was still about 0, so
  // any move to the left shows as negative.
  keys.held = {"a"};
  keys.mouse_x = 1.0f;
  w.Step(kDt);
  EXPECT_NEAR(walker->transform().eulerAngles().y, 5.0f, 1e-3);
  EXPECT_LT(walker->transform().position().x, 0.0f);
}

TEST(CityProps, LookersFollowersAndPoints) {
  engine::World w;
  engine::GameObject* player = w.CreateGameObject("Player");
  player->set_tag("Player");
  // The player is tagged and turned first, because the copier takes its angle as soon as it is
  // added, before any step.
  player->transform().set_eulerAngles({0, 90, 0});
  engine::GameObject* copier = w.CreateGameObject("Copier");
  copier->AddComponent<rotation_test_script>();
  EXPECT_NEAR(copier->transform().eulerAngles().y, 90.0f, 1e-3);

  engine::GameObject* looker = w.CreateGameObject("Looker");
  engine::GameObject* target = w.CreateGameObject("Target");
  target->transform().set_position({0, 0, -5});
  looker->AddComponent<target_test_rotation>()->target = &target->transform();
  engine::GameObject* follower = w.CreateGameObject("Follower");
  engine::GameObject* child = w.CreateGameObject("Child", &follower->transform());
  child->transform().set_localPosition({0, 0, 1});
  follower->AddComponent<follow_child>();
  // A single step: the looker turns from +z to the target behind it, and the follower moves onto
  // its child's spot at z 1.
  w.Step(kDt);
  EXPECT_NEAR(looker->transform().forward().z, -1.0f, 1e-4);
  EXPECT_NEAR(follower->transform().position().z, 1.0f, 1e-4);

  engine::GameObject* point = w.CreateGameObject("Point");
  auto* gp = point->AddComponent<gunPoint>();
  gp->lastpoint = w.CreateGameObject("Last");
  gp->lastpointins = w.CreateGameObject("LastIns");
  gp->lastpoint->SetActive(false);
  gp->lastpointins->SetActive(false);
  engine::GameObject* npc = w.CreateGameObject("Npc");
  // A collider without the player's tag must leave the point on.
  gp->OnTriggerEnter(*npc->AddComponent<engine::SphereCollider>());
  EXPECT_TRUE(point->activeSelf());
  gp->OnTriggerEnter(*player->AddComponent<engine::SphereCollider>());
  EXPECT_FALSE(point->activeSelf());
  EXPECT_TRUE(gp->lastpoint->activeSelf());
  EXPECT_TRUE(gp->lastpointins->activeSelf());
}

}  // namespace
