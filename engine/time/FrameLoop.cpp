/*
 * Runs the engine's frame: Step advances the clocks in Time, then takes posted calls, behaviours,
 * routines, registered systems and scene loads through a fixed order on the calling thread.
 * StepFrames and StepSeconds just repeat it. The system list, fixed-step remainder and frame flag
 * are file-level state without a lock; the posted queue has a mutex and the quit flag is atomic,
 * so other threads may use Post and the Application calls but not the rest.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameProfile.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
bool inFrame = false;
// Game time not yet used up by fixed steps; it carries over to the next frame.
double fixedAccumulator = 0;
std::atomic<bool> quitRequested{false};

std::vector<FrameSystem*>& Systems() {
  static std::vector<FrameSystem*> systems;
  return systems;
}

std::mutex postedMutex;
std::vector<std::function<void()>>& Posted() {
  static std::vector<std::function<void()>> posted;
  return posted;
}

// Swaps the queue out under the lock and runs it unlocked, so a call may Post again without
// deadlocking; that new call waits for the next frame.
void RunPosted() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(postedMutex);
    calls.swap(Posted());
  }
  for (auto& call : calls) call();
}
}  // namespace

void MainThread::Post(std::function<void()> call) {
  std::lock_guard lock(postedMutex);
  Posted().push_back(std::move(call));
}

void FrameLoop::Step(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  inFrame = true;
  World& world = World::Get();

  ++Time::frameCount;
  Time::unscaledDeltaTime = realSeconds;
  Time::unscaledTimeAsDouble += realSeconds;
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
  // The cap limits game time only; the unscaled clocks take the full length. With a maximum of 0.1
  // and scale 2, a 0.5 s frame gives deltaTime 0.2.
  const float capped = std::min(realSeconds, Time::maximumDeltaTime);
  const float scale = std::max(0.0f, Time::timeScale);
  Time::deltaTime = capped * scale;
  Time::timeAsDouble += Time::deltaTime;
  Time::time = static_cast<float>(Time::timeAsDouble);

  FrameProfile* const profile = FrameProfile::active;
  // The time since the last mark, under a phase's name.
  auto mark = FrameProfile::Clock::now();
  auto phase = [&](const char* share) {
    if (!profile) return;
    const auto now = FrameProfile::Clock::now();
    profile->Add(share, now - mark);
    mark = now;
  };
  auto systems = [&](auto call) {
    // Iterates a copy, so a system may add or remove systems while being called; one removed
    // during the pass is still called in it.
    for (FrameSystem* s : std::vector<FrameSystem*>(Systems())) {
      call(*s);
      if (!profile) continue;
      const auto now = FrameProfile::Clock::now();
      profile->AddFor(*s, now - mark);
      mark = now;
    }
  };
  // Behaviours and routines time themselves inside their passes.
  auto behaviours = [&] {
    // Moves the mark without charging the time, which would otherwise be counted twice.
    if (profile) mark = FrameProfile::Clock::now();
  };

  RunPosted();
  RoutineScheduler::ProcessNextFrameCalls();
  phase("posted and next-frame calls");
  systems([](FrameSystem& s) { s.OnFrameStart(); });

  world.RunPendingStarts();
  phase("starts");
  world.RunUpdates();
  behaviours();
  RoutineScheduler::ResumeReady();
  behaviours();  // each routine's steps are timed on their own
  RoutineScheduler::ProcessInvokes();
  phase("delayed calls");
  world.RunLateUpdates();
  behaviours();

  // The physics runs at its fixed step, as many steps as the game time of this frame holds.
  fixedAccumulator += Time::deltaTime;
  // A step of zero would never drain the accumulator. At 0.02, a deltaTime of 0.05 runs two steps
  // and leaves 0.01.
  const float step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f;
  while (fixedAccumulator >= step) {
    fixedAccumulator -= step;
    Time::fixedTime += step;
    world.RunFixedUpdates();
    behaviours();
    systems([](FrameSystem& s) { s.OnFixedStep(); });
  }

  systems([](FrameSystem& s) { s.OnEndOfFrame(); });
  // Scene loads asked for during the frame replace objects; destruction comes first so
  // nothing half-destroyed is carried into the new scene.
  world.ProcessDestroys();
  phase("destruction");
  inFrame = false;
  SceneManager::ProcessPendingLoads();
  phase("scene loads");
  if (profile) profile->CountFrame();
}

void FrameLoop::StepFrames(int frames, float realSecondsPerFrame) {
  for (int i = 0; i < frames; ++i) Step(realSecondsPerFrame);
}

void FrameLoop::StepSeconds(float seconds, float realSecondsPerFrame) {
  // Without a positive frame length neither clock would advance and the loop would not end.
  if (realSecondsPerFrame <= 0) return;
  const double start = Time::timeAsDouble;
  const double realStart = Time::unscaledTimeAsDouble;
  // A small tolerance keeps float steps from adding one frame too many.
  const double target = seconds - 1e-6;
  while (Time::timeAsDouble - start < target) {
    // At scale 0 game time stands still, so real time ends the loop; checked every round because a
    // frame may change the scale.
    if (Time::timeScale <= 0 && Time::unscaledTimeAsDouble - realStart >= target) break;
    Step(realSecondsPerFrame);
  }
}

bool FrameLoop::InFrame() { return inFrame; }

void FrameLoop::AddSystem(FrameSystem* system) {
  auto& systems = Systems();
  if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void FrameLoop::RemoveSystem(FrameSystem* system) { std::erase(Systems(), system); }

// Drops posted calls without running them; systems stay registered.
void FrameLoop::ResetAll() {
  World::Get().Reset();
  RoutineScheduler::Reset();
  SceneManager::Reset();
  for (FrameSystem* s : std::vector<FrameSystem*>(Systems())) s->OnReset();
  {
    std::lock_guard lock(postedMutex);
    Posted().clear();
  }
  Time::Reset();
  fixedAccumulator = 0;
  inFrame = false;
  quitRequested = false;
}

// Only raises a flag: a frame in progress still runs to its end.
void Application::Quit() { quitRequested = true; }
bool Application::IsQuitRequested() { return quitRequested; }
void Application::ClearQuitRequest() { quitRequested = false; }

}  // namespace engine
