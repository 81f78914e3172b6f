/*
 * Turns the counters that each JobRound keeps into figures for the whole run, by kind of job.
 * AfterFrame adds what each counter gained since the frame before, and by_kind_ outlives the
 * rounds, so a scene change loses nothing already added. JobsSummary and JobsLine only read these
 * sums.
 */
#include "app/jobs_tally.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/missions/jobs/job_round.h"

namespace app {

void JobsTally::AfterFrame(engine::World& world) {
  // Rounds come with their scene: a scene without any is not searched again every frame.
  const int scene = world.scenes().GetActiveScene().handle;
  bool lost = world_ != &world || scene != scene_;
  for (const Seen& s : rounds_) lost = lost || !s.round;
  if (lost) {
    rounds_.clear();
    // The empty last holds zeros, so the first difference for a newly found round is its whole
    // count.
    for (JobRound* r : world.FindObjectsOfType<JobRound>(true)) rounds_.push_back({r, {}});
    world_ = &world;
    scene_ = scene;
  }
  for (Seen& s : rounds_) {
    const JobRound& r = *s.round;
    JobFigures& f = by_kind_[r.kind];
    // Only the gain is added: started going from 2 to 3 adds 1. s.last must be set after these
    // sums, or each gain would be zero.
    f.started += r.started - s.last.started;
    f.completed += r.completed - s.last.completed;
    f.failed += r.failed - s.last.failed;
    f.pay += r.pay - s.last.pay;
    s.last = {r.started, r.completed, r.failed, r.pay};
  }
}

JobFigures JobsTally::total() const {
  JobFigures t;
  for (const auto& [kind, f] : by_kind_) {
    t.started += f.started;
    t.completed += f.completed;
    t.failed += f.failed;
    t.pay += f.pay;
  }
  return t;
}

namespace {
nlohmann::json Figures(const JobFigures& f) {
  return {{"started", f.started}, {"completed", f.completed}, {"failed", f.failed}, {"pay", f.pay}};
}
}  // namespace

nlohmann::json JobsSummary(const JobsTally& t) {
  nlohmann::json j = Figures(t.total());
  // An explicit object makes a run without jobs give {} here instead of null.
  nlohmann::json kinds = nlohmann::json::object();
  for (const auto& [kind, f] : t.by_kind()) kinds[kind] = Figures(f);
  j["kinds"] = kinds;
  return j;
}

std::string JobsLine(const JobsTally& t) {
  const JobFigures all = t.total();
  std::string line = fmt::format("jobs: {} started, {} completed, {} failed, pay ${}", all.started,
                                 all.completed, all.failed, all.pay);
  for (const auto& [kind, f] : t.by_kind())
    if (f.started > 0)
      line += fmt::format("; {} {}/{} completed, ${}", kind, f.completed, f.started, f.pay);
  return line + "\n";
}

}  // namespace app
