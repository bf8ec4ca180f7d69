/*
 * Moves particles and ages trail points one step per Update. Update walks the world's objects,
 * finds or makes the state kept for each component under its slot and generation, and passes both
 * to the matching Follow. Entries whose component is gone are swept out after the walk.
 * ParticlesOf and TrailOf lend pointers into these maps, good only until the entry is erased by
 * that sweep or by Clear.
 */
#include "app/core/EffectSimulation.h"

#include <algorithm>
#include <cmath>

#include "app/core/ComponentKinds.h"
#include "engine/core/World.h"

namespace dvapp {

void EffectSimulation::Clear() {
  systems_.clear();
  trails_.clear();
}

const std::vector<Particle>* EffectSimulation::ParticlesOf(const engine::ParticleSystem& system) const {
  auto it = systems_.find(KeyOf(system));
  return it == systems_.end() ? nullptr : &it->second.particles;
}

const std::vector<TrailPoint>* EffectSimulation::TrailOf(const engine::TrailRenderer& trail) const {
  auto it = trails_.find(KeyOf(trail));
  return it == trails_.end() ? nullptr : &it->second.points;
}

void EffectSimulation::Update(float dt) {
  dt = std::max(dt, 0.0f);
  for (engine::GameObject* go : engine::World::Get().objects()) {
    const uint32_t kinds = KindsOf(*go);
    if (kinds & kParticleSystemKind)
      ForEachOf<engine::ParticleSystem>(*go, [&](engine::ParticleSystem& system) {
        SystemState& state = systems_[KeyOf(system)];
        if (!state.system) state.system = &system;
        Follow(system, state, dt);
      });
    if (kinds & kTrailRendererKind)
      ForEachOf<engine::TrailRenderer>(*go, [&](engine::TrailRenderer& trail) {
        TrailState& state = trails_[KeyOf(trail)];
        if (!state.trail) state.trail = &trail;
        Follow(trail, state, dt);
      });
  }
  std::erase_if(systems_, [](const auto& entry) { return !entry.second.system; });
  std::erase_if(trails_, [](const auto& entry) { return !entry.second.trail; });
}

void EffectSimulation::Follow(engine::ParticleSystem& ps, SystemState& state, float dt) {
  const bool shown = ps.gameObject().activeInHierarchy();
  // Read before the check for a hidden effect: a burst taken while hidden or paused is not emitted
  // later.
  const int burst = ps.TakeBurst();
  if (!shown) {
    // A hidden effect loses its particles, as a switched-off one would.
    state.particles.clear();
    state.wasShown = false;
    state.pending = 0;
    return;
  }
  if (!state.wasShown || (ps.isPlaying() && !state.wasPlaying)) state.runTime = 0;
  state.wasShown = true;
  state.wasPlaying = ps.isPlaying();
  if (ps.clearCount() != state.clears) {
    state.clears = ps.clearCount();
    state.particles.clear();
  }
  if (ps.isPaused()) return;
  state.runTime += dt;

  for (Particle& p : state.particles) {
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.life; });

  // Templates made to play when shown do so, as effects taken from a pool expect.
  const bool running = ps.isPlaying() || ps.playOnAwake;
  const bool withinDuration = ps.loop || state.runTime <= ps.duration;
  // A burst is emitted even when the system is not running or its duration is over; only the
  // steady emission below depends on those.
  int count = burst;
  if (running && withinDuration && ps.emissionEnabled && ps.emissionRate > 0) {
    // The fraction carries over between frames: at 10 a second and steps of 0.016 s, 0.16 is added
    // each time, so the seventh step emits one particle and keeps 0.12.
    state.pending += ps.emissionRate * dt;
    const float whole = std::floor(state.pending);
    count += static_cast<int>(whole);
    state.pending -= whole;
  }
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  const engine::Vector3 origin = ps.transform().position();
  const engine::Vector3 up = ps.transform().up();
  // Particles beyond the cap are dropped, not postponed, since their share has already left
  // `pending`.
  for (int i = 0; i < count && state.particles.size() < kMaxParticlesPerSystem; ++i) {
    engine::Vector3 dir(unit(random_), unit(random_), unit(random_));
    // With `up` along y, the y part lies between about 0.2 and 2.2 before normalizing, so the
    // spray leans upward.
    dir = glm::normalize(dir + up * 1.2f + engine::Vector3(0.0f, 1e-4f, 0.0f));
    Particle p;
    p.position = origin;
    p.velocity = dir * ps.startSpeed;
    p.life = std::max(ps.startLifetime, 0.01f);
    p.size = ps.startSize;
    p.color = ps.startColor;
    state.particles.push_back(p);
  }
}

void EffectSimulation::Follow(engine::TrailRenderer& trail, TrailState& state, float dt) {
  if (trail.clearRequested) {
    state.points.clear();
    trail.clearRequested = false;
  }
  if (!trail.isVisible()) {
    state.points.clear();
    return;
  }
  for (TrailPoint& p : state.points) p.age += dt;
  std::erase_if(state.points, [&](const TrailPoint& p) { return p.age > trail.time; });
  // A trail that stops emitting still ages above, so its tail runs out instead of vanishing at
  // once.
  if (!trail.emitting) return;
  const engine::Vector3 at = trail.transform().position();
  // A new point once the object has moved, so a standing object leaves no pile of points.
  if (state.points.empty() || glm::length(at - state.points.back().position) > 0.02f) {
    state.points.push_back({at, 0.0f});
    // Points run from oldest to newest, so the front one goes first.
    if (state.points.size() > kMaxTrailPoints) state.points.erase(state.points.begin());
  } else {
    // Keeps the head of a standing trail from expiring while the older points behind it do.
    state.points.back().age = 0;
  }
}

}  // namespace dvapp
