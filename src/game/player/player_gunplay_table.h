#pragma once
// What a shot does to the object it hits: one row per kind of object, told by its tag or name.
// Every row that matches is applied, in table order. A row's operation is called by name on the
// hit object's component of the named type, so the player's code needs none of those types.
#include <cstddef>
#include <cstdint>

#include "game/player/player_tps_controller.h"

namespace gunplay_table {

enum class Test : uint8_t {
  kPersonTag,  // the tag contains the controller's `must_have_enemy`
  kTag,        // the tag equals `match`
  kName,       // the object's name equals `match`
};

enum Flags : uint32_t {
  kInParent = 1u << 0,       // the operation's component is on the object or one of its parents
  kDamage = 1u << 1,         // the operation takes the selected gun's damage
  kHitImpact = 1u << 2,      // the person's animator bool "hit_impact" goes up, before the damage
  kAlarm = 1u << 3,          // the person decides its next behaviour against the player (5)
  kPooledBlood = 1u << 4,    // a pooled blood impact at the hit point, unrotated
  kWantedIfDead = 1u << 5,   // a crime when the person's health is now below 1
  kWantedIfWreck = 1u << 6,  // a crime when the car two levels up has no health left
  kShowEffect = 1u << 7,     // `effect` is a scene object switched on, not a template copied
  kHide = 1u << 8,           // the hit object is switched off
  kDynamic = 1u << 9,        // the hit object's body stops being kinematic
  kWreck = 1u << 10,         // the hit object's first two children on, its third off
  kGallery = 1u << 11,       // a gallery target: the effect after the count, the target shrinks
};

using Object = engine::Ref<engine::GameObject> Player_Tps_Controller::*;
using Clip = engine::Ref<engine::AudioClip> Player_Tps_Controller::*;
using Anim = engine::Ref<engine::Animator> Player_Tps_Controller::*;

struct Row {
  Test test;
  const char* match;      // the tag or name; unused for kPersonTag
  Object effect;          // copied at the hit point (kShowEffect: switched on); null: none
  const char* type;       // the hit object's component that receives `operation`; null: none
  const char* operation;  // by name, with the damage (kDamage) or no argument
  Clip sound;             // once on `audio_source2`; null: none
  float push;             // an upward force on the hit object's body; 0: none
  Anim animator;          // plays `state`; null: none
  const char* state;
  const char* later;  // an operation of the controller called `delay` seconds later; null: none
  float delay;
  uint32_t flags;
};

using C = Player_Tps_Controller;
inline constexpr Row kRows[] = {
    {Test::kPersonTag, nullptr, nullptr, "Generic_Health_System", "health_system_ai_ragdoll",
     &C::blood_impact_sound, 0.0f, nullptr, nullptr, nullptr, 0.0f,
     kInParent | kDamage | kHitImpact | kAlarm | kPooledBlood | kWantedIfDead},
    // A car's body collider sits below the car's own object: the script is looked for upward.
    {Test::kTag, "AI_Cars", &C::car_collide_particle, "main_car_ai_script", "Explode",
     &C::car_collide_sound, 0.0f, nullptr, nullptr, nullptr, 0.0f, kInParent | kWantedIfWreck},
    {Test::kTag, "Five_Star", &C::car_collide_particle, "main_car_ai_script", "Explode",
     &C::car_collide_sound, 0.0f, nullptr, nullptr, nullptr, 0.0f, kInParent | kWantedIfWreck},
    {Test::kTag, "Kidnapper", &C::blood, "HeadShot", "HeadShotDeath", nullptr, 0.0f, nullptr,
     nullptr, nullptr, 0.0f, kDamage},
    {Test::kTag, "CKidnaper", nullptr, "SimpleHeadShot", "KidnapperHealth", nullptr, 0.0f, nullptr,
     nullptr, nullptr, 0.0f, 0},
    {Test::kTag, "KidNap", &C::lose_panel, nullptr, nullptr, nullptr, 0.0f, nullptr, nullptr,
     nullptr, 0.0f, kShowEffect},
    {Test::kTag, "P", &C::blast, nullptr, nullptr, nullptr, 3000.0f, nullptr, nullptr, "rescueGirl",
     2.0f, kShowEffect | kHide},
    {Test::kName, "gastank", nullptr, nullptr, nullptr, nullptr, 150.0f, &C::_animator,
     "Flying Back Death", "LevelComplete", 3.0f, kWreck},
    {Test::kTag, "Coco", nullptr, nullptr, nullptr, nullptr, 0.0f, nullptr, nullptr,
     "LevelComplete", 3.0f, kDynamic},
    {Test::kTag, "Jack", nullptr, nullptr, nullptr, nullptr, 0.0f, nullptr, nullptr,
     "LevelComplete", 3.0f, kHide},
    {Test::kTag, "G", nullptr, "MissionCarHealth", "carDamage", nullptr, 0.0f, nullptr, nullptr,
     nullptr, 0.0f, 0},
    {Test::kTag, "Helicopter", nullptr, "HelicopterHealth", "HDamage", nullptr, 0.0f, nullptr,
     nullptr, nullptr, 0.0f, 0},
    {Test::kTag, "Mangoes", &C::hitmango, "ShootingMangoes", "HitCountM", nullptr, 0.0f,
     &C::shootAnim, "Sad Idle", nullptr, 0.0f, kGallery},
    {Test::kTag, "Rabbit", &C::rabbit, "ShootingRabbit", "HitCountR", nullptr, 0.0f, &C::shootAnim,
     "Sad Idle", nullptr, 0.0f, kGallery},
    {Test::kTag, "Duck", &C::hitduck, "ShootingDuck", "HitCountD", nullptr, 0.0f, &C::shootAnim,
     "Sad Idle", nullptr, 0.0f, kGallery},
    {Test::kTag, "Heart", &C::hit, "HeartShooting", "HitCountH", nullptr, 0.0f, &C::shootAnim,
     "Sad Idle", nullptr, 0.0f, kGallery},
    {Test::kTag, "Candle", &C::hit, "CandleShooting", "HitCountC", nullptr, 0.0f, &C::shootAnim,
     "Sad Idle", nullptr, 0.0f, kGallery},
    {Test::kTag, "Miss", nullptr, nullptr, nullptr, nullptr, 0.0f, &C::shootAnim, "Laughing",
     nullptr, 0.0f, 0},
};
inline constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

}  // namespace gunplay_table
