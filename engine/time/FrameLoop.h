#pragma once
// The frame: queued results from other threads and next-frame calls, the
// frame-start systems (input), Start of new behaviours, Update, routines and
// delayed calls, LateUpdate, the fixed physics steps, then the end of the frame:
// destruction and scene loads. The app draws after Step returns.
#include <functional>
#include <vector>

namespace engine {

// An engine facility that takes part in the frame (input, physics, audio...).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void OnFrameStart() {}
  virtual void OnFixedStep() {}
  virtual void OnEndOfFrame() {}
  // Forget everything: the world was reset.
  virtual void OnReset() {}
};

namespace FrameLoop {
// One frame that took `realSeconds` of real time.
void Step(float realSeconds);
void StepFrames(int frames, float realSecondsPerFrame = 1.0f / 60.0f);
// Steps frames of the given real length until `seconds` of game time have passed
// (or, at time scale 0, that much real time).
void StepSeconds(float seconds, float realSecondsPerFrame = 1.0f / 60.0f);
bool InFrame();

// Systems live for the run; they are called in the order they were added.
void AddSystem(FrameSystem* system);
void RemoveSystem(FrameSystem* system);
// Adds a system made for the whole run and hands it back. It is never deleted:
// components may still be torn down through it while the program exits.
template <class T>
T* AddSystemForTheRun(T* system) {
  AddSystem(system);
  return system;
}

// Resets the world, time, routines, scenes' loaded state and every system.
void ResetAll();
}  // namespace FrameLoop

// Results from other threads: queued from any thread, run on the frame loop at
// the start of the next frame.
namespace MainThread {
void Post(std::function<void()> call);
}

// Runs `call` at the start of the next frame (not in this one).
void CallNextFrame(std::function<void()> call);

// Application-level requests.
namespace Application {
void Quit();
bool IsQuitRequested();
void ClearQuitRequest();
}  // namespace Application

}  // namespace engine
