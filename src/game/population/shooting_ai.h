#pragma once
// One gun a person may carry; the object's name is also the animator flag that raises it.
#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

struct ShootingAI {
  BOROUGH_RECORD(ShootingAI)

  engine::Ref<engine::GameObject> Gun_object;
  int32_t gun_bullets = 0;  // per magazine
  int32_t gun_damage = 0;   // one hit on the player
  bool small_gun = false;
  bool big_gun = false;
  engine::Ref<engine::AudioClip> gun_shoot_sound;
  engine::Ref<engine::AudioClip> gun_reload_sound;
  engine::Ref<engine::GameObject> muzzleeffect;
  engine::Ref<engine::GameObject> muzzle_effect_place;
  int32_t max_reload = 0;  // magazines emptied before the gun is given up

  static void Describe(engine::RecordInfo<ShootingAI>& r) {
    r.field("Gun_object", &ShootingAI::Gun_object)
        .field("gun_bullets", &ShootingAI::gun_bullets)
        .field("gun_damage", &ShootingAI::gun_damage)
        .field("small_gun", &ShootingAI::small_gun)
        .field("big_gun", &ShootingAI::big_gun)
        .field("gun_shoot_sound", &ShootingAI::gun_shoot_sound)
        .field("gun_reload_sound", &ShootingAI::gun_reload_sound)
        .field("muzzleeffect", &ShootingAI::muzzleeffect)
        .field("muzzle_effect_place", &ShootingAI::muzzle_effect_place)
        .field("max_reload", &ShootingAI::max_reload);
  }
};
