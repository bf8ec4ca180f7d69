#pragma once
// The effects' own assets: the original particles and models are not ours, so
// "Effect/" answers each of the 65 effects as a small shape with particles and
// the components its pool and callers expect: a life time or an end on its clip's
// last frame, a follower, the warning circle's size, or a projectile. It also
// answers "Effect/EffectPool", the holder of one pool.
namespace dv {

// Safe to call any number of times; the provider is added once per run.
void RegisterEffectResources();

}  // namespace dv
