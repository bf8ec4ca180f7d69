#pragma once
// Particle systems and fog masks as data: the game plays and stops them, the
// app draws them (particles as small billboards, masks as holes in the night fog).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  // Settings the effect's template gives.
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  float emissionRate = 10.0f;  // particles per second while playing
  bool emissionEnabled = true;
  float startLifetime = 1.0f;
  float startSpeed = 1.0f;
  float startSize = 0.2f;
  Color startColor;

  void Play() {
    playing_ = true;
    paused_ = false;
  }
  void Stop() { playing_ = false; }
  void Pause() { paused_ = true; }
  void Clear() { ++clears_; }
  // Emits a burst of particles at once.
  void Emit(int count) { pendingBurst_ += count > 0 ? count : 0; }
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }

  // For the app: bursts asked for since it last looked, and clears.
  int TakeBurst() {
    const int n = pendingBurst_;
    pendingBurst_ = 0;
    return n;
  }
  int clearCount() const { return clears_; }

 private:
  bool playing_ = false;
  bool paused_ = false;
  int pendingBurst_ = 0;
  int clears_ = 0;
};

// A round hole in the night fog, centred on its object: `radius` world units for
// each unit of its object's scale (the larger on x and z), and `reach` units more.
class FogMask : public Component {
 public:
  bool enabled = true;
  float radius = 3.0f;
  float reach = 0.0f;
};

}  // namespace engine
