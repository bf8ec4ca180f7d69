#pragma once
// Routines: cooperative C++20 coroutines that wait seconds of game time, one
// frame, real seconds or a condition, and read top to bottom like the rule
// they implement. A routine is started on a host behaviour, which owns it.
//
//   Routine Blink(float period) {            // arguments by value
//     while (true) { Toggle(); co_await Seconds{period}; }
//   }
//   StartRoutine("Blink", Blink(0.5f));
//
// A routine may co_await another Routine: the inner one runs at once and the
// outer one goes on when it has finished.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace engine {

class Behaviour;
struct RoutineState;

// Waits this many seconds of scaled game time; halted while the time scale is 0.
// Zero (or less) resumes on the next frame.
struct Seconds {
  float seconds;
};
// Waits one frame, whatever the time scale.
struct NextFrame {};
// Waits unscaled real seconds.
struct RealSeconds {
  float seconds;
};
// Waits until the condition holds; it is tested once a frame, from the next frame on.
struct Until {
  std::function<bool()> condition;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Handle parent;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine from another routine.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaiters for the waits above.
struct WaitAwaiter {
  enum class Kind { Seconds, NextFrame, RealSeconds, Until } kind;
  double amount = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
inline WaitAwaiter operator co_await(Seconds s) { return {WaitAwaiter::Kind::Seconds, s.seconds, {}}; }
inline WaitAwaiter operator co_await(NextFrame) { return {WaitAwaiter::Kind::NextFrame, 0, {}}; }
inline WaitAwaiter operator co_await(RealSeconds s) { return {WaitAwaiter::Kind::RealSeconds, s.seconds, {}}; }
inline WaitAwaiter operator co_await(Until u) { return {WaitAwaiter::Kind::Until, 0, std::move(u.condition)}; }

// The scheduler's record of one started routine.
struct RoutineState {
  uint64_t id = 0;
  std::string name;
  Behaviour* host = nullptr;
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost routine now waiting
  WaitAwaiter::Kind waitKind = WaitAwaiter::Kind::NextFrame;
  double deadline = 0;
  int waitFrame = 0;  // the frame in which the wait began; never satisfied in that frame
  std::function<bool()> condition;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

// Resumes every routine whose wait is over: earliest deadline first, then start order.
struct RoutineScheduler {
  static void ResumeReady();
  static void ProcessInvokes();
  static void ProcessNextFrameCalls();
  static void Reset();
  static size_t Count();
  // True while some routine's step is running (also a first step run by StartRoutine
  // outside a frame): what that step asks to destroy must wait until it is over.
  static bool InStep();
};

}  // namespace engine
