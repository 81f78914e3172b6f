/*
 * Runs coroutines and delayed calls by name for behaviours, against the clock it was given.
 * Records live in maps keyed by id while the wait queues hold just ids, so stopping something
 * removes its record and leaves a stale entry that is skipped when it comes up. A routine
 * alternates between ResumeRoutine, which runs it to its next suspension, and Park, which files it
 * under the wait it asked for. The Run methods take out what is due and resume it. The frame count
 * has to advance between frames, because timed and next-frame waits parked in the current one are
 * held back.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/type_info.h"

namespace engine {

namespace detail {
// Returned by reference so ResumeRoutine can set the slot before resuming and put the old value
// back afterwards. It is null while no routine runs on the thread.
RoutineFrame*& CurrentRoutineFrame() {
  thread_local RoutineFrame* current = nullptr;
  return current;
}
}  // namespace detail

// Owns the coroutine through its root handle: destroying the record destroys the suspended frame.
// The owner is a plain pointer, so its routines must be stopped before the behaviour is freed, as
// World does.
struct Scheduler::RoutineRecord {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  std::string name;
  Routine::Handle root;
  detail::RoutineFrame frame;
  int parkedFrame = 0;
  // Renewed at each park. A timed queue entry whose seq differs belongs to an earlier wait and is
  // ignored.
  uint64_t waitSeq = 0;
  bool running = false;
  bool killed = false;
  ~RoutineRecord() {
    if (root) root.destroy();
  }
};

struct Scheduler::InvokeRecord {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  std::string op;
  float rate = 0.0f;
  int parkedFrame = 0;
  uint64_t seq = 0;
};

Scheduler::Scheduler(const Time& time) : time_(time) {}

Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::Clear() {
  // The wait queues keep their ids; with the records gone the lookups fail and the entries fall
  // away as they come up.
  routines_.clear();
  invokes_.clear();
}

// ---------------------------------------------------------------- sequences

Coroutine Scheduler::StartRoutine(Behaviour& owner, Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Errorf("Coroutine couldn't be started because the game object '{}' is inactive",
                owner.gameObject().name());
    return {};
  }
  auto rec = std::make_unique<RoutineRecord>();
  uint64_t id = next_seq_++;
  rec->id = id;
  rec->owner = &owner;
  rec->name = std::move(name);
  rec->root = routine.release();
  rec->frame.resumePoint = rec->root;
  // Both registrations come before the first run, since the routine may finish during it and
  // StopRoutine must then find the id in both places.
  owner.routines_.push_back(id);
  routines_[id] = std::move(rec);
  ResumeRoutine(id);
  return {id};
}

void Scheduler::ResumeRoutine(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  // The reference outlives the resume: inserting into the map moves no record, and StopRoutine on
  // a running routine marks it instead of freeing it.
  RoutineRecord& r = *it->second;
  // A running routine may start another, so the outer frame and id are saved and restored around
  // the nested run.
  detail::RoutineFrame* prev = detail::CurrentRoutineFrame();
  uint64_t prev_running = running_routine_;
  detail::CurrentRoutineFrame() = &r.frame;
  running_routine_ = id;
  // Forgets the previous wait, so Park cannot file the routine under it a second time.
  r.frame.wait = {};
  r.running = true;
  std::coroutine_handle<> h = r.frame.resumePoint;
  h.resume();
  detail::CurrentRoutineFrame() = prev;
  running_routine_ = prev_running;
  // Has to be cleared before StopRoutine below, which would otherwise just set killed and leave
  // the record in the map.
  r.running = false;
  if (r.frame.finished || r.killed) {
    if (r.frame.error && !r.killed) {
      try {
        std::rethrow_exception(r.frame.error);
      } catch (const std::exception& e) {
        Log::Errorf("{} in a sequence of {} on {}", e.what(), r.owner->type().name(),
                    r.owner->gameObject().path());
      } catch (...) {
        Log::Errorf("unknown error in a sequence on {}", r.owner->gameObject().path());
      }
    }
    StopRoutine(id);
    return;
  }
  Park(r);
}

void Scheduler::Park(RoutineRecord& r) {
  r.parkedFrame = time_.frameCount;
  // A fresh number per wait also settles ties: of two waits due at the same time, the one parked
  // first resumes first.
  r.waitSeq = next_seq_++;
  switch (r.frame.wait.kind) {
    case WaitKind::GameTime:
      // At time 10.0 a wait of 0.5 seconds is filed as due at 10.5.
      game_waits_.push({time_.time + r.frame.wait.seconds, r.waitSeq, r.id});
      break;
    case WaitKind::RealTime:
      real_waits_.push({time_.unscaledTime + r.frame.wait.seconds, r.waitSeq, r.id});
      break;
    case WaitKind::FixedStep:
      fixed_waits_.push_back(r.id);
      break;
    case WaitKind::EndOfFrame:
      end_waits_.push_back(r.id);
      break;
    case WaitKind::Until:
      until_waits_.push_back(r.id);
      break;
    case WaitKind::NextFrame:
    case WaitKind::None:
      frame_waits_.push_back(r.id);
      break;
  }
}

void Scheduler::StopRoutine(uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  RoutineRecord& r = *it->second;
  if (r.running) {
    r.killed = true;  // released once it reaches its next wait
    return;
  }
  std::erase(r.owner->routines_, id);
  // The record leaves both lists before its frames are destroyed, so a destructor that stops this
  // same id again finds nothing.
  auto owned = std::move(it->second);
  routines_.erase(it);
  owned.reset();  // destroys the suspended frames, which may run destructors that stop others
}

void Scheduler::StopRoutines(Behaviour& owner, std::string_view name) {
  // Works on a copy because StopRoutine edits the owner's list. Each id is looked up again, as
  // stopping one routine may have ended another.
  std::vector<uint64_t> ids = owner.routines_;
  for (uint64_t id : ids) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    if (name.empty() || it->second->name == name) StopRoutine(id);
  }
}

void Scheduler::RunDueRoutines() {
  auto drain = [&](DueQueue& q, double now) {
    std::vector<Due> later;
    while (!q.empty() && q.top().at <= now + kTimeEpsilon) {
      Due d = q.top();
      q.pop();
      auto it = routines_.find(d.id);
      if (it == routines_.end() || it->second->waitSeq != d.seq || it->second->running) continue;
      // A zero-second wait parked in frame 8 is due at once but must wait for frame 9. Pushing it
      // straight back would make this loop pop it forever, so it is set aside until the loop ends.
      if (it->second->parkedFrame >= time_.frameCount) {
        later.push_back(d);
        continue;
      }
      ResumeRoutine(d.id);
    }
    for (const Due& d : later) q.push(d);
  };
  if (time_.timeScale > 0.0f) drain(game_waits_, time_.time);
  drain(real_waits_, time_.unscaledTime);

  std::vector<uint64_t> frame;
  // The swap leaves an empty list for routines that park again while this batch runs.
  frame.swap(frame_waits_);
  for (uint64_t id : frame) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    // Holds back routines resumed by the timed drains above that then asked for the next frame.
    if (it->second->parkedFrame >= time_.frameCount) {
      frame_waits_.push_back(id);
      continue;
    }
    ResumeRoutine(id);
  }

  std::vector<uint64_t> until;
  until.swap(until_waits_);
  for (uint64_t id : until) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    bool ready = false;
    try {
      // An empty condition counts as not ready, so such a routine stays parked until it is
      // stopped.
      ready = it->second->frame.wait.until && it->second->frame.wait.until();
    } catch (const std::exception& e) {
      Log::Errorf("{} in the condition of a sequence on {}", e.what(),
                  it->second->owner->gameObject().path());
      // A condition that throws ends its routine, rather than logging the same error every frame.
      StopRoutine(id);
      continue;
    }
    if (ready)
      ResumeRoutine(id);
    else
      until_waits_.push_back(id);
  }
}

void Scheduler::RunFixedWaiters() {
  std::vector<uint64_t> ids;
  // A routine that asks for another fixed step lands in the emptied list and so runs in the next
  // step, not again in this one.
  ids.swap(fixed_waits_);
  for (uint64_t id : ids) ResumeRoutine(id);
}

void Scheduler::RunEndOfFrame() {
  std::vector<uint64_t> ids;
  ids.swap(end_waits_);
  for (uint64_t id : ids) ResumeRoutine(id);
}

// ---------------------------------------------------------------- delayed calls by name

void Scheduler::AddInvoke(Behaviour& owner, std::string_view op, float delay, float rate) {
  auto rec = std::make_unique<InvokeRecord>();
  rec->id = next_seq_++;
  rec->owner = &owner;
  rec->op = std::string(op);
  rec->rate = rate;
  rec->parkedFrame = time_.frameCount;
  // The id names the record for its whole life, while seq names its current queue entry and
  // changes with each repeat.
  rec->seq = next_seq_++;
  invoke_queue_.push({time_.time + std::max(0.0f, delay), rec->seq, rec->id});
  owner.invokes_.push_back(rec->id);
  invokes_[rec->id] = std::move(rec);
}

void Scheduler::CancelInvokes(Behaviour& owner, std::string_view op) {
  // Copied because the loop erases from the owner's list. The queue entries stay behind and are
  // skipped when due.
  std::vector<uint64_t> ids = owner.invokes_;
  for (uint64_t id : ids) {
    auto it = invokes_.find(id);
    if (it == invokes_.end()) continue;
    if (op.empty() || it->second->op == op) {
      std::erase(owner.invokes_, id);
      invokes_.erase(it);
    }
  }
}

bool Scheduler::HasInvoke(const Behaviour& owner, std::string_view op) const {
  for (uint64_t id : owner.invokes_) {
    auto it = invokes_.find(id);
    if (it != invokes_.end() && (op.empty() || it->second->op == op)) return true;
  }
  return false;
}

void Scheduler::RunDueInvokes() {
  if (time_.timeScale <= 0.0f) return;
  std::vector<Due> later;
  while (!invoke_queue_.empty() && invoke_queue_.top().at <= time_.time + kTimeEpsilon) {
    Due d = invoke_queue_.top();
    invoke_queue_.pop();
    auto it = invokes_.find(d.id);
    if (it == invokes_.end() || it->second->seq != d.seq) continue;
    InvokeRecord& r = *it->second;
    if (r.parkedFrame >= time_.frameCount) {
      later.push_back(d);
      continue;
    }
    Behaviour* owner = r.owner;
    // Copied because a single call's record is erased before the call, and the operation itself
    // may cancel a repeating one.
    std::string op = r.op;
    if (r.rate > 0.0f) {
      r.seq = next_seq_++;
      // The next call counts from the due time, not from now, so repeats do not drift. With rate
      // 0.5, due at 2.0 and the clock at 3.2, the calls for 2.0, 2.5 and 3.0 all run in this frame
      // and the next is due at 3.5.
      invoke_queue_.push({d.at + r.rate, r.seq, r.id});
    } else {
      // Removed before the call, so the operation can schedule itself again without the two
      // records mixing.
      std::erase(owner->invokes_, r.id);
      invokes_.erase(it);
    }
    const OpInfo* info = owner->type().FindOp(op);
    if (!info) {
      Log::Errorf("Trying to Invoke method: {}.{} couldn't be called.", owner->type().name(), op);
      continue;
    }
    try {
      Status s = info->call(static_cast<Component*>(owner), Value(), nullptr);
      if (!s) Log::Errorf("{}.{}: {}", owner->type().name(), op, s.message);
    } catch (const std::exception& e) {
      Log::Errorf("{} in {}.{} on {}", e.what(), owner->type().name(), op,
                  owner->gameObject().path());
    }
  }
  for (const Due& d : later) invoke_queue_.push(d);
}

}  // namespace engine
