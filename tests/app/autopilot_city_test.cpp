// The autopilot in the shipped city: five game minutes of walking and running the streets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/autopilot.h"
#include "app/event_log.h"
#include "app/session.h"
#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "support/city_session.h"
#include "support/play_length.h"

namespace {

struct Walk {
  float lowest = 1e9f;
  float longest_stuck = 0.0f;  // seconds without 0.3 m of progress while the stick is held
  float travelled = 0.0f;      // metres along the ground
  float farthest = 0.0f;       // from the start
  int running_frames = 0;
};

Walk RunCity(uint32_t seed, float seconds) {
  support::CitySession city;
  const engine::Status started = city.Start(seed);
  app::Session& session = *city.session;

  EXPECT_TRUE(started.ok()) << started.message;
  Walk w;
  if (!started.ok()) return w;
  app::Autopilot pilot(seed);
  pilot.story().trip_seconds = 1e9;  // the streets only: no trip to the story level
  engine::World& world = session.world();
  engine::GameObject* player = world.FindWithTag("Player");
  EXPECT_NE(player, nullptr);
  if (!player) return w;
  const engine::Vector3 start = player->transform().position();
  engine::Vector3 last = start, anchor = start;
  float stuck_since = 0.0f;
  const int frames = static_cast<int>(seconds * 60.0f);
  for (int i = 0; i < frames; ++i) {
    const app::InputState in = pilot.Next(world);
    session.Frame(in);
    // The player's body: the character, or the ball while it rolls.
    const engine::GameObject* body =
        player->activeInHierarchy() ? player : world.FindWithTag("player_football");
    const engine::Vector3 p = (body ? body : player)->transform().position();
    w.lowest = std::min(w.lowest, p.y);
    w.travelled += engine::Vector3(p.x - last.x, 0.0f, p.z - last.z).magnitude();
    w.farthest = std::max(w.farthest, (p - start).magnitude());
    last = p;
    if (in.buttons.contains("Run") && in.buttons.at("Run")) ++w.running_frames;
    const float now = world.time.time;
    // Down, dead or getting up after a revive, the player is not free to walk: the city's
    // people fight back, and a beating or a death is no sticking.
    const engine::Animator* anim = player->GetComponent<engine::Animator>();
    const auto* ragdoll = player->GetComponent<RagdollHelper>();
    const auto* controller = player->GetComponent<Player_Tps_Controller>();
    const bool down = (ragdoll && ragdoll->ragdolled()) ||
                      (controller && controller->player_health <= 0.0f) ||
                      (anim && (anim->GetCurrentAnimatorStateInfo(0).IsName("StandUpFromBack") ||
                                anim->GetCurrentAnimatorStateInfo(0).IsName("StandUpFromBelly")));
    const bool pushing = in.move_joystick && !down;
    if (!pushing || (p - anchor).magnitude() > 0.3f) {
      anchor = p;
      stuck_since = now;
    }
    w.longest_stuck = std::max(w.longest_stuck, now - stuck_since);
  }
  return w;
}

TEST(AutopilotCity, WalksAndRunsTheStreetsForFiveMinutesWithoutFallingOrSticking) {
  // The first 100 s under the sanitizers (support::PlayShare), the distance and running asked
  // for in proportion.
  const float share = support::PlayShare(1.0f / 3.0f);
  const Walk w = RunCity(7, 300.0f * share);
  EXPECT_GT(w.lowest, -0.2f) << "the player went below the ground";
  EXPECT_LT(w.longest_stuck, 3.0f);
  EXPECT_GT(w.travelled, 200.0f * share);
  EXPECT_GT(w.farthest, 20.0f);
  EXPECT_GT(w.running_frames, 60 * 20 * share);
}

}  // namespace
