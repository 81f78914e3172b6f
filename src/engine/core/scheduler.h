#pragma once
// Scheduler: the World's timed sequences (coroutines owned on behalf of their component) and its
// delayed calls by operation name. Game-time waits, real-time waits and delayed calls sit in
// priority queues by due time, ties by scheduling order, so a frame costs in proportion to what
// falls due. Nothing scheduled resumes in the frame that scheduled it.
#include <cstdint>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class Behaviour;

// Due times within this of the clock count as reached.
inline constexpr double kTimeEpsilon = 1e-6;

class Scheduler {
 public:
  // What falls due at `at`, earliest first, ties by scheduling order.
  struct Due {
    double at;
    uint64_t seq;
    uint64_t id;
    bool operator>(const Due& o) const { return at != o.at ? at > o.at : seq > o.seq; }
  };
  using DueQueue = std::priority_queue<Due, std::vector<Due>, std::greater<Due>>;

  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine up to its first wait; an inactive owner starts nothing (logged).
  Coroutine StartRoutine(Behaviour& owner, Routine routine, std::string name = {});
  void StopRoutine(uint64_t id);
  // Every routine of `owner`, or those started under `name`.
  void StopRoutines(Behaviour& owner, std::string_view name = {});
  // `rate` 0 calls once; otherwise every `rate` seconds after the first call.
  void AddInvoke(Behaviour& owner, std::string_view op, float delay, float rate);
  void CancelInvokes(Behaviour& owner, std::string_view op = {});
  bool HasInvoke(const Behaviour& owner, std::string_view op) const;

  // The frame's moments: sequences due (game-time waits only while the time scale is above 0),
  // then delayed calls due (none at time scale 0); sequences waiting for a fixed step; sequences
  // waiting for the end of the frame.
  void RunDueRoutines();
  void RunDueInvokes();
  void RunFixedWaiters();
  void RunEndOfFrame();

  size_t pendingRoutines() const { return routines_.size(); }
  size_t pendingInvokes() const { return invokes_.size(); }
  // One counter orders everything scheduled in a World (the World's delayed destructions too).
  uint64_t NextSeq() { return next_seq_++; }
  // Drops everything pending, destroying the suspended frames.
  void Clear();

 private:
  struct RoutineRecord;
  struct InvokeRecord;

  void ResumeRoutine(uint64_t id);
  void Park(RoutineRecord& r);

  const Time& time_;
  uint64_t next_seq_ = 1;
  std::map<uint64_t, std::unique_ptr<RoutineRecord>> routines_;
  DueQueue game_waits_, real_waits_;
  std::vector<uint64_t> frame_waits_, fixed_waits_, end_waits_, until_waits_;
  uint64_t running_routine_ = 0;
  std::map<uint64_t, std::unique_ptr<InvokeRecord>> invokes_;
  DueQueue invoke_queue_;
};

}  // namespace engine
