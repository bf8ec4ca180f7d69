/*
 * Steps an EffectSimulation by hand over particle systems and trails built in a headless world,
 * then counts the particles or points it holds. The tests change a component (play, emit, pause,
 * clear, hide) and the simulation takes that up at its next Update, so an Update comes between
 * each change and its check.
 */
#include <gtest/gtest.h>

#include "app/core/EffectSimulation.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "support/Headless.h"

namespace dvapp {
namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::TrailRenderer;

class AppEffects : public dvtest::Headless {
 protected:
  // At 10 a second and 0.5 s of life, a steadily playing system levels off near 10 * 0.5 = 5
  // particles.
  ParticleSystem* MakeSystem(bool loop, bool playOnAwake) {
    auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
    ps->loop = loop;
    ps->playOnAwake = playOnAwake;
    ps->emissionRate = 10;
    ps->startLifetime = 0.5f;
    ps->duration = 1.0f;
    return ps;
  }
  // A system the simulation has no particle list for counts as 0, the same as an empty list.
  size_t CountOf(const ParticleSystem& ps) const {
    const auto* particles = effects.ParticlesOf(ps);
    return particles ? particles->size() : 0;
  }
  void Run(float seconds, float dt = 0.05f) {
    // The 1e-4 slack absorbs float rounding in the summed t, so Run(1.0f) takes 20 steps of 0.05
    // and not a 21st.
    for (float t = 0; t < seconds - 1e-4f; t += dt) effects.Update(dt);
  }
  EffectSimulation effects;
};

TEST_F(AppEffects, APlayingSystemEmitsAtItsRateAndItsParticlesLiveTheirLifetime) {
  ParticleSystem* ps = MakeSystem(true, false);
  Run(1.0f);
  EXPECT_EQ(CountOf(*ps), 0u) << "neither playing nor made to play when shown";
  ps->Play();
  Run(1.0f);
  EXPECT_NEAR(static_cast<double>(CountOf(*ps)), 5.0, 1.0) << "10 a second, each living 0.5 s";
  ps->Stop();
  // Longer than the 0.5 s lifetime, so even a particle emitted just before Stop has expired.
  Run(0.6f);
  EXPECT_EQ(CountOf(*ps), 0u);
}

TEST_F(AppEffects, BurstsClearsPausesAndHidingAreFollowed) {
  ParticleSystem* ps = MakeSystem(false, false);
  ps->Emit(7);
  effects.Update(0.01f);
  EXPECT_EQ(CountOf(*ps), 7u);
  ps->Pause();
  // Twice the lifetime: particles that still aged while paused would be gone.
  Run(1.0f);
  EXPECT_EQ(CountOf(*ps), 7u) << "paused particles stay";
  ps->Clear();
  effects.Update(0.01f);
  EXPECT_EQ(CountOf(*ps), 0u);
  ps->Play();
  ps->Emit(3);
  effects.Update(0.01f);
  // At least 3, since the playing system may add particles of its own to the burst.
  EXPECT_GE(CountOf(*ps), 3u);
  ps->gameObject().SetActive(false);
  effects.Update(0.01f);
  EXPECT_EQ(CountOf(*ps), 0u);
}

TEST_F(AppEffects, AnEffectMadeToPlayWhenShownRunsForItsDurationEachTimeItIsShown) {
  ParticleSystem* ps = MakeSystem(false, true);
  Run(0.5f);
  EXPECT_GT(CountOf(*ps), 0u);
  // Now 2 s in: emission ends at 1 s and the last particles die by about 1.5 s.
  Run(1.5f);
  EXPECT_EQ(CountOf(*ps), 0u) << "a one-time effect stops after its 1 s duration";
  ps->gameObject().SetActive(false);
  // Lets the simulation see the object hidden; otherwise it would go off and on between two
  // updates.
  effects.Update(0.05f);
  ps->gameObject().SetActive(true);
  Run(0.5f);
  EXPECT_GT(CountOf(*ps), 0u) << "taken from the pool again, it plays again";
}

TEST_F(AppEffects, EffectsNeverDrawFromTheGamesRandomSequence) {
  MakeSystem(true, true)->Play();
  engine::Random::InitState(99);
  const auto before = engine::Random::GetState();
  Run(1.0f);
  EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(AppEffects, ATrailFollowsItsObjectAndForgetsOldPoints) {
  auto* trail = GameObject::Create("Arrow")->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  for (int i = 0; i < 10; ++i) {
    trail->transform().SetPosition({static_cast<float>(i), 0, 0});
    effects.Update(0.1f);
  }
  const auto* points = effects.TrailOf(*trail);
  ASSERT_TRUE(points);
  // With 0.1 s steps, x = 4 to 9 have ages 0.5 down to 0, which makes six.
  EXPECT_EQ(points->size(), 6u) << "points of the last 0.5 s";
  EXPECT_EQ(points->back().position, engine::Vector3(9, 0, 0));
  trail->Clear();
  effects.Update(0.1f);
  EXPECT_EQ(effects.TrailOf(*trail)->size(), 1u) << "cleared, then the current place";
  EXPECT_FALSE(trail->clearRequested);

  engine::Destroy(&trail->gameObject());
  Frames(1);
  // Passes if updating after the trail's object is destroyed does not crash.
  effects.Update(0.1f);
  SUCCEED();
}

}  // namespace
}  // namespace dvapp
