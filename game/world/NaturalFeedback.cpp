#include "game/world/NaturalFeedback.h"

namespace dv::NaturalFeedback {

void Sound(std::string_view /*routine*/) {}
void ForceSound(std::string_view /*clip*/) {}
void Sound3D(std::string_view /*clip*/, const engine::Vector3& /*at*/) {}
void Effect(int /*effectID*/, const engine::Vector3& /*at*/) {}
void Speech(int /*line*/) {}

}  // namespace dv::NaturalFeedback
