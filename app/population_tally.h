#pragma once
// What the population manager did in a run, read from its pools after every frame: how many
// pooled people and traffic cars were out (most at once, and on average per frame), how many
// placements switched one on, how many returned to the pool (despawned far from the camera, or
// dead), and the pools' sizes. The pools are made once, in the first frame; a fresh World (a
// playtest's restart) starts the counts of its pools afresh.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

struct PoolFigures {
  int64_t active_max = 0;
  double active_mean = 0.0;
  int64_t placements = 0;  // switched on while in the pool
  int64_t despawns = 0;    // switched off, back to the pool
  int64_t pool = 0;
};

struct PopulationFigures {
  PoolFigures people;
  PoolFigures cars;
  int64_t police_pool = 0;
};

class PopulationTally {
 public:
  void AfterFrame(engine::World& world);
  const PopulationFigures& figures() const { return figures_; }
  // The summary's "population" object and its text line.
  nlohmann::json Json() const;
  std::string Text() const;

 private:
  struct Pool {
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<bool> was_active;
    int64_t active_sum = 0;
  };
  void Watch(Pool& pool, PoolFigures& figures,
             const std::vector<engine::Ref<engine::GameObject>>& objects);
  PopulationFigures figures_;
  Pool people_, cars_;
  int64_t frames_ = 0;
};

}  // namespace app
