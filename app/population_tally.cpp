/*
 * Measures how full the pools of people and cars are and how often their objects are switched on
 * and off. AfterFrame passes the manager's two lists to Watch, which compares each object's active
 * flag with the one kept from the frame before. An object switched off and on again between two
 * frames is therefore not noticed. Json and Text report the figures gathered so far.
 */
#include "app/population_tally.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "game/population/ai_manager.h"

namespace app {

void PopulationTally::Watch(Pool& pool, PoolFigures& figures,
                            const std::vector<engine::Ref<engine::GameObject>>& objects) {
  // A pool that is not the one watched so far (another World's) starts afresh.
  const bool same = pool.objects.size() == objects.size() &&
                    std::equal(objects.begin(), objects.end(), pool.objects.begin(),
                               [](const auto& a, const auto& b) { return a.get() == b.get(); });
  if (!same) {
    pool.objects = objects;
    // The marks start as off, so objects already active count as placements on this frame: 3
    // active out of 10 give 3 placements.
    pool.was_active.assign(objects.size(), false);
  }
  int64_t active = 0;
  for (size_t i = 0; i < pool.objects.size(); ++i) {
    const engine::GameObject* o = pool.objects[i].get();
    // A destroyed object reads as off, so it counts as one despawn if it was active before.
    const bool on = o && o->activeSelf();
    if (on && !pool.was_active[i]) ++figures.placements;
    if (!on && pool.was_active[i]) ++figures.despawns;
    pool.was_active[i] = on;
    active += on;
  }
  pool.active_sum += active;
  figures.pool = static_cast<int64_t>(objects.size());
  figures.active_max = std::max(figures.active_max, active);
  // Active counts of 2, 4 and 6 over three frames give 12 / 3 = 4.0.
  figures.active_mean = static_cast<double>(pool.active_sum) / static_cast<double>(frames_);
}

void PopulationTally::AfterFrame(engine::World&) {
  // Must come before the calls to Watch, which divide by it; otherwise the first frame would
  // divide by zero.
  ++frames_;
  const AI_Manager* manager = AI_Manager::ai_manager_singleton.get();
  // Without a manager both pools are watched as empty: their size becomes 0, and the frame still
  // counts and lowers the mean.
  static const std::vector<engine::Ref<engine::GameObject>> kNone;
  Watch(people_, figures_.people, manager ? manager->all_ai_characters_spawned : kNone);
  Watch(cars_, figures_.cars, manager ? manager->all_cars_spawned : kNone);
  figures_.police_pool =
      manager ? static_cast<int64_t>(manager->all_ai_police_characters_spawned.size()) : 0;
}

namespace {
nlohmann::json PoolJson(const PoolFigures& f) {
  return {{"active_max", f.active_max},
          {"active_mean", f.active_mean},
          {"placements", f.placements},
          {"despawns", f.despawns},
          {"pool", f.pool}};
}
std::string PoolText(const char* what, const PoolFigures& f) {
  return fmt::format("{} active max {} mean {:.1f}, {} placements, {} despawns, pool {}", what,
                     f.active_max, f.active_mean, f.placements, f.despawns, f.pool);
}
}  // namespace

nlohmann::json PopulationTally::Json() const {
  return {{"people", PoolJson(figures_.people)},
          {"cars", PoolJson(figures_.cars)},
          {"police_pool", figures_.police_pool}};
}

std::string PopulationTally::Text() const {
  return "population: " + PoolText("people", figures_.people) + "; " +
         PoolText("cars", figures_.cars) + fmt::format("; police pool {}\n", figures_.police_pool);
}

}  // namespace app
