#pragma once
// The sounds, effects and speech lines that the field's natural objects ask for,
// passed to the sound player, the effect pools and the speech bubble of the game
// scene. A name that is none of theirs is logged and plays nothing.
#include <string_view>

#include "engine/math/Mathf.h"

namespace dv::NaturalFeedback {

// A sound routine of the sound player by its name ("TreeDeath", "NaturalHurt"...).
void Sound(std::string_view routine);
// A clip played even while another plays ("specialRockHurt", "whiteAnts"...).
void ForceSound(std::string_view clip);
// A clip played at a point of the world ("whiteAntsAttack", "openPortal"...).
void Sound3D(std::string_view clip, const engine::Vector3& at);
// An effect of the effect pools by its id, shown at a point.
void Effect(int effectID, const engine::Vector3& at);
// A speech line of the player's bubble.
void Speech(int line);

}  // namespace dv::NaturalFeedback
