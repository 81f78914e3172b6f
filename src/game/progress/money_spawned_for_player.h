#pragma once
// The cash an NPC drops: it lasts 15 seconds from each enable unless picked up first (the pickup
// itself is the player's and the robot ball's, by the "Money" tag).
#include <cstdint>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

class money_spawned_for_player : public engine::Behaviour {
  BOROUGH_TYPE(money_spawned_for_player, engine::Behaviour)
 public:
  static constexpr float kLifetime = 15.0f;

  int32_t getting_score = 0;
  engine::Ref<engine::AudioSource> audio_s;
  engine::Ref<engine::AudioClip> money_gain_clip;

  void OnEnable() override;

  static void Describe(engine::TypeInfo<money_spawned_for_player>& t) {
    t.field("getting_score", &money_spawned_for_player::getting_score, engine::Transient)
        .field("audio_s", &money_spawned_for_player::audio_s)
        .field("money_gain_clip", &money_spawned_for_player::money_gain_clip);
  }
};
