/*
 * Gathers driving figures by comparing each car's state with what was kept from the frame before.
 * Cars are looked up once in 60 frames and held by object id; each frame then adds distance and
 * brake starts for active traffic cars, and matches newly played sounds against the horn clips.
 * Cars that IsTraffic turns away still count for horns and for sinking.
 */
#include "app/traffic_tally.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "game/traffic/path_maker.h"

namespace app {

namespace {

bool IsTraffic(const main_car_ai_script& car) {
  return !car.mission_car && !car.environment_car && !car.police_car && !car.check_player;
}

float Flat(const engine::Vector3& a, const engine::Vector3& b) {
  return engine::Vector2(a.x - b.x, a.z - b.z).magnitude();
}

// Drops a leading "clip:", so "clip:horn" becomes "horn", the form compared with the audio
// service's plays.
std::string ClipName(const engine::Ref<engine::AudioClip>& clip) {
  if (!clip) return {};
  std::string name = clip->name();
  if (name.starts_with("clip:")) name.erase(0, 5);
  return name;
}

}  // namespace

float TrafficTally::DistanceToLoop(const engine::Vector3& p,
                                   const std::vector<engine::Ref<engine::Transform>>& nodes) {
  float best = -1.0f;
  const engine::Vector2 q(p.x, p.z);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const engine::Transform* a = nodes[i].get();
    const engine::Transform* b = nodes[(i + 1) % nodes.size()].get();
    if (!a || !b) continue;
    const engine::Vector2 pa(a->position().x, a->position().z);
    const engine::Vector2 pb(b->position().x, b->position().z);
    const engine::Vector2 ab = pb - pa;
    const float len2 = ab.sqrMagnitude();
    // t is the nearest point's place along the segment, held to its ends. From (0,0) to (10,0), a
    // point at (4,3) gives 40/100 = 0.4 and a distance of 3; at (14,3) t is cut to 1 and the
    // distance is 5. Two nodes at one spot give t = 0, which avoids a division by zero.
    const float t =
        len2 > 0.0f ? std::clamp(engine::Vector2::Dot(q - pa, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = (q - (pa + ab * t)).magnitude();
    if (best < 0.0f || d < best) best = d;
  }
  return std::max(best, 0.0f);
}

// try_emplace leaves a known car's entry in place, so a new look does not lose its last position
// or its sank flag.
void TrafficTally::AfterFrame(engine::World& world) {
  // Cars are made once with their scene; a second's look for new ones is plenty.
  if (frames_ % 60 == 0)
    for (main_car_ai_script* script : world.FindObjectsOfType<main_car_ai_script>(true))
      cars_.try_emplace(script->gameObject().id()).first->second.script = script;
  ++frames_;

  std::vector<std::string> horns;
  int64_t active = 0;
  for (auto& [id, car] : cars_) {
    main_car_ai_script* script = car.script.get();
    if (!script) continue;
    const std::string horn = ClipName(script->car_horn);
    if (!horn.empty() && std::find(horns.begin(), horns.end(), horn) == horns.end())
      horns.push_back(horn);
    const bool on = script->gameObject().activeInHierarchy();
    const engine::Vector3 at = script->transform().position();
    if (on && !car.sank && at.y < kBelowGround) {
      car.sank = true;
      ++figures_.below_ground;
    }
    const bool traffic = on && IsTraffic(*script);
    if (traffic) {
      ++active;
      // A car that was not active traffic in the last frame adds nothing, so a jump to the place
      // where it appears is not counted as driving.
      if (car.was_active) figures_.metres_driven += Flat(at, car.last);
      if (script->isbrake && !car.was_braking) ++figures_.brakes;
      if (const Path_maker* lane = script->path.get())
        figures_.farthest_from_lane = std::max<double>(
            figures_.farthest_from_lane, DistanceToLoop(at, lane->optimized_list_of_nodes));
    }
    car.was_active = traffic;
    car.was_braking = traffic && script->isbrake;
    car.last = at;
  }
  active_sum_ += active;
  figures_.cars_active_max = std::max(figures_.cars_active_max, active);
  figures_.cars_active_mean = static_cast<double>(active_sum_) / static_cast<double>(frames_);

  if (auto* audio = world.FindService<engine::AudioService>()) {
    const auto& plays = audio->plays();
    // A list shorter than before was started afresh, so reading begins again at 0.
    if (plays.size() < sounds_seen_) sounds_seen_ = 0;
    for (; sounds_seen_ < plays.size(); ++sounds_seen_)
      if (std::find(horns.begin(), horns.end(), plays[sounds_seen_].clip) != horns.end())
        ++figures_.honks;
  }
}

}  // namespace app
