#pragma once
// The moving parts of effects that the engine keeps as data only: the particles of
// each particle system and the points of each trail. Followed once a frame, after
// the frame loop, in scaled game time (effects halt while the game is paused).
// The app draws what is here. Particle directions come from a generator of the
// app's own, so drawing never changes the game's random sequence.
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"

namespace dvapp {

struct Particle {
  engine::Vector3 position{0.0f};
  engine::Vector3 velocity{0.0f};
  float age = 0, life = 1, size = 0.2f;
  engine::Color color;
};

struct TrailPoint {
  engine::Vector3 position{0.0f};
  float age = 0;
};

class EffectSimulation {
 public:
  static constexpr size_t kMaxParticlesPerSystem = 1000;
  static constexpr size_t kMaxTrailPoints = 256;

  // Follows every particle system and trail renderer of the world for `dt` seconds.
  void Update(float dt);
  // Forgets everything (the world was reset).
  void Clear();

  const std::vector<Particle>* ParticlesOf(const engine::ParticleSystem& system) const;
  const std::vector<TrailPoint>* TrailOf(const engine::TrailRenderer& trail) const;

 private:
  using Key = std::pair<uint32_t, uint32_t>;  // an object's slot and generation
  static Key KeyOf(const engine::Object& o) { return {o.InstanceIndex(), o.InstanceGeneration()}; }

  struct SystemState {
    engine::Ref<engine::ParticleSystem> system;
    std::vector<Particle> particles;
    float pending = 0;      // a part of the next particle to emit
    bool wasShown = false;
    bool wasPlaying = false;
    float runTime = 0;      // since it was last shown or started playing
    int clears = 0;
  };
  struct TrailState {
    engine::Ref<engine::TrailRenderer> trail;
    std::vector<TrailPoint> points;
  };

  void Follow(engine::ParticleSystem& system, SystemState& state, float dt);
  void Follow(engine::TrailRenderer& trail, TrailState& state, float dt);

  std::map<Key, SystemState> systems_;
  std::map<Key, TrailState> trails_;
  std::minstd_rand random_{20240601u};
};

}  // namespace dvapp
