/*
 * Runs three weapon components in a fresh engine world per test and checks what they do to the
 * objects around them. Two of them publish an instance through a static field, which has to keep
 * the first one created; flamer_destroy must also read as empty once that object is gone. Shoot
 * acts inside the call, while des and the start of MissileShoot take effect as World::Step
 * advances frames. Log capture is switched on just around the parts that expect a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/player/player_tps_controller.h"
#include "game/weapons/destroy_flamer.h"
#include "game/weapons/missile_shoot.h"
#include "game/weapons/muzzle_impact_all_guns_AI.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(MuzzleImpactAllGunsAI, ShootPutsTheChosenFlashAtTheMuzzleAndUnderIt) {
  engine::World w;
  engine::GameObject* templates = w.CreateGameObject("Templates");
  engine::GameObject* small = w.CreateGameObject("SmallFlash", &templates->transform());
  engine::GameObject* big = w.CreateGameObject("BigFlash", &templates->transform());
  engine::GameObject* gun = w.CreateGameObject("NpcGun");
  gun->transform().set_position({1, 2, 3});
  engine::GameObject* place = w.CreateGameObject("Muzzle", &gun->transform());
  place->transform().set_localPosition({0, 0, 0.5f});
  place->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));

  auto* first = w.CreateGameObject("Shooter")->AddComponent<muzzle_impact_all_guns_AI>();
  auto* second = w.CreateGameObject("Other")->AddComponent<muzzle_impact_all_guns_AI>();
  EXPECT_TRUE(muzzle_impact_all_guns_AI::muzzle == first);  // the first one created keeps it
  (void)second;

  first->muzzleEffectPlace = place;
  first->muzzleEffect = {small, big};
  // The index counts from zero, so 1 picks BigFlash. The 2 used further down is one past the end
  // of this two-entry list and must log a message and add no flash.
  first->muzzleEffectSelected = 1;
  first->Shoot();
  ASSERT_EQ(place->transform().childCount(), 1);
  engine::Transform& flash = *place->transform().GetChild(0);
  EXPECT_EQ(flash.name().rfind("BigFlash", 0), 0u) << flash.name();
  EXPECT_LT((flash.position() - place->transform().position()).magnitude(), 1e-4f);
  EXPECT_LT(engine::Quaternion::Angle(flash.rotation(), place->transform().rotation()), 0.01f);

  gun->transform().Translate({0, 0, 10}, engine::Space::World);  // the flash follows the muzzle
  EXPECT_LT((flash.position() - place->transform().position()).magnitude(), 1e-4f);

  engine::Log::SetCapture(true);
  first->muzzleEffectSelected = 2;
  first->Shoot();
  EXPECT_EQ(place->transform().childCount(), 1);
  EXPECT_TRUE(engine::Log::CapturedContains("muzzleEffectSelected 2"));
  engine::Log::SetCapture(false);
}

TEST(DestroyFlamer, DesRemovesItsObjectAfterTheGivenTime) {
  engine::World w;
  engine::GameObject* flame = w.CreateGameObject("Flame");
  auto* d = flame->AddComponent<destroy_flamer>();
  w.CreateGameObject("Flame2")->AddComponent<destroy_flamer>();
  EXPECT_TRUE(destroy_flamer::flamer_destroy == d);
  engine::Ref<engine::GameObject> ref = flame;
  d->des(0.5f);
  for (int i = 0; i < 27; ++i) w.Step(kFrame);  // 0.45 s
  EXPECT_TRUE(ref);
  // 33 steps in all make 0.55 s, past the 0.5 s delay. Three frames of margin on both sides keep
  // float rounding from deciding the result.
  for (int i = 0; i < 6; ++i) w.Step(kFrame);
  EXPECT_FALSE(ref);
  // Flame2 still has a live component, yet the static field is not handed on to it.
  EXPECT_FALSE(destroy_flamer::flamer_destroy);
}

TEST(MissileShoot, StartShowsTheLauncherAndHidesTheMesh) {
  engine::World w;
  engine::GameObject* shotgun = w.CreateGameObject("ShotgunProp");
  // Both props start inactive, so the checks below prove that the component switched them on.
  shotgun->SetActive(false);
  engine::GameObject* launcher = w.CreateGameObject("Launcher");
  launcher->SetActive(false);
  auto* mesh = w.CreateGameObject("Mesh")->AddComponent<engine::Renderer>();
  auto* m = w.CreateGameObject("Missile")->AddComponent<MissileShoot>();
  m->mesh = mesh;
  m->shotgun = shotgun;
  m->rocketlauncher = launcher;
  engine::Log::SetCapture(true);
  w.Step(kFrame);  // no player in this scene: a warning, not a crash
  EXPECT_TRUE(shotgun->activeSelf());
  EXPECT_TRUE(launcher->activeSelf());
  EXPECT_FALSE(mesh->enabled());
  EXPECT_TRUE(engine::Log::CapturedContains("MissileShoot"));
  engine::Log::SetCapture(false);
}

}  // namespace
