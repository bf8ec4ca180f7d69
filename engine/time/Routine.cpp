#include "engine/time/Routine.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/FrameProfile.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// How many routine steps are on the stack (a step may start another routine).
int stepDepth = 0;

struct Invocation {
  Ref<Behaviour> host;
  std::string name;
  double due = 0;
  int frame = 0;
  uint64_t seq = 0;
  bool cancelled = false;
};

struct NextFrameCall {
  Ref<Behaviour> host;  // empty Ref with hostBound false: not tied to a behaviour
  bool hostBound = false;
  std::function<void()> call;
};

struct Scheduler {
  std::vector<std::unique_ptr<RoutineState>> routines;  // in start order
  std::unordered_map<uint64_t, RoutineState*> byId;
  uint64_t nextId = 1;
  std::vector<Invocation> invocations;
  std::vector<Invocation> dispatching;  // due this frame, still to be called
  uint64_t nextInvokeSeq = 1;
  std::vector<NextFrameCall> nextFrameCalls;
  bool needsCompaction = false;
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

}  // namespace

// ---- the coroutine type ----

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& child = handle_.promise();
  child.state = awaiting.promise().state;
  child.parent = awaiting;
  if (child.state) child.state->leaf = handle_;
  return handle_;  // run the inner routine at once
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  auto& promise = finished.promise();
  if (promise.parent) {
    if (promise.state) promise.state->leaf = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* st = h.promise().state;
  if (!st) return;  // a routine awaited outside the scheduler never resumes
  st->waitKind = kind;
  st->waitFrame = Time::frameCount;
  st->condition = {};
  switch (kind) {
    case Kind::Seconds: st->deadline = Time::timeAsDouble + std::max(0.0, amount); break;
    case Kind::RealSeconds: st->deadline = Time::unscaledTimeAsDouble + std::max(0.0, amount); break;
    case Kind::NextFrame: st->deadline = Time::timeAsDouble; break;
    case Kind::Until:
      st->deadline = Time::timeAsDouble;
      st->condition = condition;
      break;
  }
}

bool RoutineHandle::IsRunning() const {
  auto it = S().byId.find(id);
  return it != S().byId.end() && !it->second->finished && !it->second->stopRequested;
}

// ---- scheduler ----

struct RoutineAccess {
  static void Finish(RoutineState& st) {
    if (st.finished) return;
    st.finished = true;
    if (st.host) {
      auto& list = st.host->routines_;
      std::erase(list, &st);
    }
    st.host = nullptr;
    S().byId.erase(st.id);
    if (st.root) {
      Routine::Handle root = st.root;
      st.root = {};
      st.leaf = {};
      root.destroy();
    }
    S().needsCompaction = true;
  }

  static void LogEnd(const RoutineState& st, const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      Log::Error("routine '" + st.name + "' ended by an exception: " + ex.what());
    } catch (...) {
      Log::Error("routine '" + st.name + "' ended by an exception");
    }
  }

  // Runs one step of a routine: from its current wait to its next one (or its end).
  static void Step(RoutineState& st) {
    st.running = true;
    ++stepDepth;
    st.leaf.resume();
    --stepDepth;
    st.running = false;
    if (st.root.done()) {
      if (auto e = st.root.promise().exception) LogEnd(st, e);
      Finish(st);
    } else if (st.stopRequested) {
      Finish(st);
    }
  }

  // A condition is part of its routine: one that throws ends that routine alone.
  static bool ConditionHolds(RoutineState& st) {
    try {
      return !st.condition || st.condition();
    } catch (...) {
      LogEnd(st, std::current_exception());
      Finish(st);
      return false;
    }
  }

  static void Stop(RoutineState& st) {
    if (st.finished) return;
    if (st.running) {
      // Stopped from inside its own step: the step goes on to its next wait.
      st.stopRequested = true;
      return;
    }
    Finish(st);
  }
};

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!gameObject().activeInHierarchy()) {
    Log::Warning("routine '" + name + "' not started: its object '" + gameObject().name() + "' is hidden");
    h.destroy();
    return {};
  }
  auto& s = S();
  auto st = std::make_unique<RoutineState>();
  st->id = s.nextId++;
  st->name = std::move(name);
  st->host = this;
  st->root = h;
  st->leaf = h;
  st->waitFrame = Time::frameCount;
  h.promise().state = st.get();
  RoutineState* raw = st.get();
  s.byId[raw->id] = raw;
  s.routines.push_back(std::move(st));
  routines_.push_back(raw);
  const RoutineHandle handle{raw->id};
  RoutineAccess::Step(*raw);  // the first step runs at once
  return handle;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return StartRoutine(std::string{}, std::move(routine)); }

void Behaviour::StopRoutine(std::string_view name) {
  auto list = routines_;
  for (RoutineState* st : list)
    if (st->name == name) RoutineAccess::Stop(*st);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  auto it = S().byId.find(handle.id);
  if (it == S().byId.end() || it->second->host != this) return;
  RoutineAccess::Stop(*it->second);
}

void Behaviour::StopAllRoutines() {
  auto list = routines_;
  for (RoutineState* st : list) RoutineAccess::Stop(*st);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
  for (RoutineState* st : routines_)
    if (st->name == name && !st->finished && !st->stopRequested) return true;
  return false;
}

namespace {
bool Ready(RoutineState& st) {
  if (st.finished || st.stopRequested || st.running) return false;
  if (st.waitFrame >= Time::frameCount) return false;
  switch (st.waitKind) {
    case WaitAwaiter::Kind::Seconds: return Time::timeAsDouble >= st.deadline;
    case WaitAwaiter::Kind::RealSeconds: return Time::unscaledTimeAsDouble >= st.deadline;
    case WaitAwaiter::Kind::NextFrame: return true;
    case WaitAwaiter::Kind::Until: return RoutineAccess::ConditionHolds(st);
  }
  return false;
}
}  // namespace

void RoutineScheduler::ResumeReady() {
  auto& s = S();
  std::vector<std::pair<double, RoutineState*>> ready;
  const size_t n = s.routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* st = s.routines[i].get();
    if (!Ready(*st)) continue;
    // Real-time waits have no game-time deadline: they go with the ones due now.
    const double key = st->waitKind == WaitAwaiter::Kind::Seconds ? st->deadline : Time::timeAsDouble;
    ready.emplace_back(key, st);
  }
  // Start order is the vector's order; a stable sort keeps it among equal deadlines.
  std::stable_sort(ready.begin(), ready.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [key, st] : ready) {
    // An earlier routine of this pass may have stopped this one.
    if (st->finished || st->stopRequested) continue;
    if (FrameProfile* profile = FrameProfile::active) {
      Behaviour* host = st->host;
      const auto start = FrameProfile::Clock::now();
      RoutineAccess::Step(*st);
      // Destruction waits for the end of the frame, so the host is still there.
      if (host)
        profile->AddFor(*host, FrameProfile::Clock::now() - start, "routine ");
      else
        profile->Add("routine", FrameProfile::Clock::now() - start);
      continue;
    }
    RoutineAccess::Step(*st);
  }
  if (s.needsCompaction) {
    std::erase_if(s.routines, [](const std::unique_ptr<RoutineState>& st) { return st->finished; });
    s.needsCompaction = false;
  }
}

size_t RoutineScheduler::Count() { return S().byId.size(); }
bool RoutineScheduler::InStep() { return stepDepth > 0; }

void RoutineScheduler::Reset() {
  auto& s = S();
  for (auto& st : s.routines) RoutineAccess::Finish(*st);
  s.routines.clear();
  s.byId.clear();
  s.invocations.clear();
  s.dispatching.clear();
  s.nextFrameCalls.clear();
  s.needsCompaction = false;
}

// ---- delayed calls by name ----

void Behaviour::Invoke(std::string name, float seconds) {
  auto& s = S();
  s.invocations.push_back(
      {Ref<Behaviour>(this), std::move(name), Time::timeAsDouble + std::max(0.0f, seconds), Time::frameCount,
       s.nextInvokeSeq++, false});
}

namespace {
// Calls already due this frame can still be cancelled by an earlier one of them.
template <class Pred>
void CancelWhere(Pred pred) {
  for (auto* list : {&S().invocations, &S().dispatching})
    for (auto& inv : *list)
      if (pred(inv)) inv.cancelled = true;
}
}  // namespace

void Behaviour::CancelInvoke(std::string_view name) {
  CancelWhere([&](const Invocation& inv) { return inv.host.Get() == this && inv.name == name; });
}

void Behaviour::CancelInvoke() {
  CancelWhere([&](const Invocation& inv) { return inv.host.Get() == this; });
}

bool Behaviour::IsInvoking(std::string_view name) const {
  for (auto& inv : S().invocations)
    if (!inv.cancelled && inv.host.Get() == this && inv.name == name) return true;
  return false;
}

void RoutineScheduler::ProcessInvokes() {
  auto& s = S();
  auto isDue = [](const Invocation& inv) { return inv.frame < Time::frameCount && Time::timeAsDouble >= inv.due; };
  if (std::none_of(s.invocations.begin(), s.invocations.end(), isDue)) return;
  std::vector<Invocation> later;
  for (auto& inv : s.invocations) {
    if (inv.cancelled || !inv.host) continue;
    (isDue(inv) ? s.dispatching : later).push_back(std::move(inv));
  }
  s.invocations = std::move(later);
  auto& due = s.dispatching;
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
  // By index: nothing is added to this list while it runs, but entries may be cancelled.
  for (size_t i = 0; i < due.size(); ++i) {
    if (due[i].cancelled) continue;
    Behaviour* b = due[i].host.Get();
    if (!b) continue;
    const std::string name = due[i].name;
    if (!b->ReceiveMessage(name, {}))
      Log::Warning("delayed call '" + name + "' has no handler on '" + b->gameObject().name() + "'");
  }
  due.clear();
}

// ---- one frame later ----

void Behaviour::CallNextFrame(std::function<void()> call) {
  S().nextFrameCalls.push_back({Ref<Behaviour>(this), true, std::move(call)});
}

void CallNextFrame(std::function<void()> call) { S().nextFrameCalls.push_back({{}, false, std::move(call)}); }

void RoutineScheduler::ProcessNextFrameCalls() {
  auto calls = std::move(S().nextFrameCalls);
  S().nextFrameCalls.clear();
  for (auto& c : calls) {
    if (c.hostBound && !c.host) continue;
    c.call();
  }
}

}  // namespace engine
