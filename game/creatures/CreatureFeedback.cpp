#include "game/creatures/CreatureFeedback.h"

namespace dv::CreatureFeedback {

void Effect(int /*effectID*/, engine::Transform& /*at*/) {}
void Bullet(int /*effectID*/, engine::Transform& /*from*/, engine::Transform& /*target*/, float /*power*/) {}
void Sound3D(std::string_view /*clip*/, const engine::Vector3& /*at*/) {}
void ForceSound(std::string_view /*clip*/) {}
void ZombiePowerUpNotice() {}

}  // namespace dv::CreatureFeedback
