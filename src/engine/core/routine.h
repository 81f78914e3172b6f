#pragma once
// Timed sequences as C++20 coroutines. A component starts one with StartCoroutine; it runs
// synchronously up to its first wait and is then resumed by the World's scheduler:
//   co_await Wait(1.0f);          game time, stops while the time scale is 0
//   co_await WaitRealtime(0.5f);  unscaled time
//   co_await NextFrame();         the next frame, also at time scale 0
//   co_await NextFixedStep();     after the next fixed step
//   co_await EndOfFrame();        at the end of this frame
//   co_await WaitUntil([&]{...}); checked once per frame
//   co_await other_routine();     a nested sequence, run to its end
// A sequence is owned by its component and destroyed (suspended frames released) when stopped.
// Never capture the caller's locals by reference in a sequence that outlives the call.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, GameTime, RealTime, NextFrame, FixedStep, EndOfFrame, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> until;
};

namespace detail {
// The scheduler's view of the sequence being resumed; set around every resume.
struct RoutineFrame {
  std::coroutine_handle<> resumePoint;
  WaitRequest wait;
  bool finished = false;
  std::exception_ptr error;
};
RoutineFrame*& CurrentRoutineFrame();
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        if (auto* f = detail::CurrentRoutineFrame()) {
          f->finished = true;
          f->error = h.promise().error;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a nested sequence runs it at once, up to its first wait, and resumes the caller when
  // it ends; an error inside it surfaces in the caller.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  Handle h_;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    if (auto* f = detail::CurrentRoutineFrame()) {
      f->resumePoint = h;
      f->wait = std::move(request);
    }
  }
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(float seconds) {
  return {{WaitKind::GameTime, seconds, {}}};
}
inline WaitAwaiter WaitRealtime(float seconds) {
  return {{WaitKind::RealTime, seconds, {}}};
}
inline WaitAwaiter NextFrame() {
  return {{WaitKind::NextFrame, 0.0, {}}};
}
inline WaitAwaiter NextFixedStep() {
  return {{WaitKind::FixedStep, 0.0, {}}};
}
inline WaitAwaiter EndOfFrame() {
  return {{WaitKind::EndOfFrame, 0.0, {}}};
}
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{WaitKind::Until, 0.0, std::move(predicate)}};
}

// A started sequence, for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
