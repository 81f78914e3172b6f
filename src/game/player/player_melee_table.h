#pragma once
// The hit events of the combo animations: where each blow lands, how hard, and how the struck
// person reacts. One row per event; the row's index is the event's operation in Describe.
#include <cstddef>
#include <cstdint>

#include "game/player/player_tps_controller.h"

namespace melee_table {

enum Flags : uint32_t {
  kRoot = 1u << 0,         // the reaction, look, damage and alarm go to the collider's root
  kNoShake = 1u << 1,      // a light blow: the camera stays still
  kKnockout = 1u << 2,     // a survivor falls; slow motion and a crime report
  kKnockBack = 1u << 3,    // finishes the person and throws it, in slow motion
  kSurvivorPay = 1u << 4,  // a survivor of the knock-back pays one pickup at the player
  kAlwaysPay = 1u << 5,    // one more pickup at the player after the slow motion starts
};

using Point = engine::Ref<engine::Transform> Player_Tps_Controller::*;
using Clip = engine::Ref<engine::AudioClip> Player_Tps_Controller::*;

struct Row {
  const char* event;
  Point point;
  float radius;
  Clip impact;
  const char* reaction;  // played at once; for knockouts and knock-backs only by a survivor
  int32_t damage;
  uint32_t flags;
};

using C = Player_Tps_Controller;
inline constexpr Row kRows[] = {
    {"LeftPunchHitAnim", &C::Left_hand, 0.15f, &C::left_punch_hit_audio, "Hit_Front_Weak", 10, 0},
    {"LeftPunchHitRoundAnim", &C::Left_hand, 0.15f, &C::left_punch_hit_audio,
     "Hit_High_Front_Right_Medium", 10, kRoot},
    {"Hit_Rabbit_Punch_Left", &C::Left_hand, 0.15f, &C::left_punch_hit_audio, "Hit_Hight_Left_Weak",
     10, kRoot | kNoShake},
    {"RightPunchHitAnim", &C::Right_hand, 0.15f, &C::right_punch_hit_audio, "Hit_Front_Medium", 10,
     0},
    {"Right_Punch_Overhand", &C::Right_hand, 0.15f, &C::right_punch_hit_audio,
     "Hit_Front_MidFront_Medium", 15, 0},
    {"Hit_Rabbit_Punch_Right", &C::Right_hand, 0.15f, &C::right_punch_hit_audio,
     "Hit_Hight_Right_Weak", 15, kNoShake},
    {"LeftKickMidHitAnim", &C::Left_foot, 0.15f, &C::left_kick_hit_audio, "Hit_MidLeft_Weak", 20,
     0},
    {"LeftKickMidComboHitAnim", &C::Left_foot, 0.15f, &C::left_kick_hit_audio,
     "Hit_MidLeft_Stagger", 20, 0},
    {"RightKickUpperHitAnim", &C::Right_foot, 0.15f, &C::right_kick_hit_audio, "Hit_HighUpper_Weak",
     20, 0},
    {"RightKickMidHitAnim", &C::Right_foot, 0.15f, &C::right_kick_hit_audio,
     "Hit_Mid_Kick_Right_Weak", 20, 0},
    {"RightKickDownHitAnim", &C::Right_foot, 0.15f, &C::right_kick_hit_audio, "Down_Back_KO", 20,
     kKnockout},
    {"RightKickLowRoundHitAnim", &C::Right_foot, 0.2f, &C::right_kick_hit_audio, "Low_KO_Right", 20,
     kKnockout},
    {"Mid_kickRound_left", &C::Left_foot, 0.15f, &C::left_kick_hit_audio, "Back_Force_KO", 20,
     kKnockBack | kSurvivorPay | kAlwaysPay},
    {"Superpunch_Right", &C::Right_hand, 0.15f, &C::right_punch_hit_audio, "Back_Force_KO", 20,
     kKnockBack | kSurvivorPay},
    {"Hit_Right_Kick_Uppercut", &C::Right_foot, 0.2f, &C::right_kick_hit_audio, "UpperKO_Flip", 20,
     kKnockBack},
};
inline constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

}  // namespace melee_table
