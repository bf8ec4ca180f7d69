#pragma once
// The effects and sounds the creatures ask for. The effect pools and the sound
// player are not in the game scene yet: until they are, these calls show and play
// nothing, and they are the one place where those managers get wired in.
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace dv::CreatureFeedback {

// An effect of the effect pools by its id, shown at a transform.
void Effect(int effectID, engine::Transform& at);
// A projectile effect sent from `from` at `target`; it hurts its target on arrival.
void Bullet(int effectID, engine::Transform& from, engine::Transform& target, float power);
// A creature's clip ("walk", "attack", "hurt", "death" of its sound set) at a point,
// heard within 16 units of the player.
void Sound3D(std::string_view clip, const engine::Vector3& at);
// A clip played even while another plays ("wolfHowl").
void ForceSound(std::string_view clip);
// The interface's notice that the zombies grew stronger.
void ZombiePowerUpNotice();

}  // namespace dv::CreatureFeedback
