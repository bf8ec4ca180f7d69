#pragma once
// The working parts of a pet model, beside its body: the controller of its kind
// (switched off until its creator switches it on and sets it up), the clips with
// their events and the relay on the animated child "Model", a navigation agent
// (off until the set-up), the effect point "FXPos", and for a boss pet its skill's
// sound, effect object and effect point "EffectPos". The lobby's copies carry them
// too and leave them idle.
#include "engine/core/GameObject.h"
#include "game/data/Pet.h"

namespace dv {

class PetAIBase;

// The controller of a pet of kind `type`, added to `pet` if it has none; the
// controller on it.
PetAIBase* AddPetController(engine::GameObject& pet, Pet::PetType type);

// Fits the parts to a pet model's root object whose body is its child "Model".
void AddPetParts(engine::GameObject& root, Pet::PetType type, int petID);

}  // namespace dv
