#pragma once
// The autopilot: an input source that plays through the same axes, buttons and joystick flags a
// player has. It strings together short manoeuvres (walk, look around, run, strafe, aim and shoot,
// jump, stand) picked by its own generator from the seed, so a seed gives the same run.
//
// Given the World (Next(world)), it also walks the streets: it keeps to a compass heading along
// the street grid by turning the look joystick, picks a free heading when a building blocks the
// way or the player has not got anywhere for a while, and turns back before the edge of the
// city. Without the World it plays the manoeuvres blind.
#include <cstdint>
#include <optional>

#include "app/input_bridge.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class World;
}

namespace app {

class Autopilot {
 public:
  explicit Autopilot(uint32_t seed);
  // The input for the next frame of 1/60 s.
  InputState Next();
  // The same, steering the player through the streets of `world`.
  InputState Next(engine::World& world);

  enum class Move { Stand, Walk, Run, Strafe, LookAround, AimAndShoot, Jump };
  Move current() const { return move_; }
  // The compass heading it is walking, degrees (0 north, 90 east).
  float heading() const { return heading_; }
  // How far from the centre it turns back, metres (the city's streets end near 240).
  float bounds = 220.0f;

 private:
  void Pick();
  bool Moving() const;
  void Steer(engine::World& world, InputState& s);
  bool Blocked(engine::World& world, const engine::Vector3& from, float heading, float reach) const;
  void ChooseHeading(engine::World& world, const engine::Vector3& from, bool avoid_current);

  engine::Random random_;
  Move move_ = Move::Stand;
  int frames_left_ = 0;
  int frame_ = 0;
  float turn_ = 0.0f;
  float strafe_ = 0.0f;
  float heading_ = 0.0f;
  std::optional<engine::Vector3> anchor_;  // where the player stood when progress was last seen
  int anchor_frame_ = 0;
};

}  // namespace app
