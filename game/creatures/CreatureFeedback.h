#pragma once
// The effects and sounds the creatures ask for, through the effect pools and the
// sound player of the game scene; nothing shows or plays where they are missing.
#include "engine/audio/Audio.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace dv::CreatureFeedback {

// An effect of the effect pools by its id, shown at a transform.
void Effect(int effectID, engine::Transform& at);
// A projectile effect sent from `from` at `target`; it hurts its target on arrival.
void Bullet(int effectID, engine::Transform& from, engine::Transform& target, float power);
// A clip at a point, heard within 16 units of the player; nothing for no clip.
void Sound3D(const engine::AudioClipPtr& clip, const engine::Vector3& at);
// The wolf howl that tells of stronger zombies, played even over another sound.
void WolfHowl();
// The interface's notice that the zombies grew stronger (it comes with the
// interface's counters; until then the howl alone tells it).
void ZombiePowerUpNotice();

}  // namespace dv::CreatureFeedback
