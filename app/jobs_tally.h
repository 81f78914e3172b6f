#pragma once
// What the side jobs did in a run, read after every frame from each job's round: runs started,
// completed (paid) and failed (lost on the clock, given up or left), and the dollars paid, in
// all and by kind of job. A scene loaded again starts its rounds from nothing; the figures
// carry on.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {
class World;
}
class JobRound;

namespace app {

struct JobFigures {
  int64_t started = 0, completed = 0, failed = 0, pay = 0;
};

class JobsTally {
 public:
  void AfterFrame(engine::World& world);
  const std::map<std::string, JobFigures>& by_kind() const { return by_kind_; }
  JobFigures total() const;

 private:
  struct Seen {
    engine::Ref<JobRound> round;
    JobFigures last;
  };
  std::vector<Seen> rounds_;
  const engine::World* world_ = nullptr;
  int scene_ = -1;
  std::map<std::string, JobFigures> by_kind_;
};

// The run summary's "jobs": started, completed, failed, pay, and "kinds" with the same by kind.
nlohmann::json JobsSummary(const JobsTally& t);
// The same as one line of the text summary.
std::string JobsLine(const JobsTally& t);

}  // namespace app
