#pragma once
// The base of every pet: its own copy of its row of the pet table and the
// player it follows. Each pet kind derives from it and overrides its operations.
//
// So far only the set-up; following, the kinds' work and the navigation come
// with the pets' own work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Pet.h"

namespace dv {

class PetAIBase : public engine::Behaviour {
 public:
  Pet pet;
  engine::Ref<engine::GameObject> player;  // the object tagged "Player"
  bool playerPet = false;  // the player's own pet, not a visitor of an event

  // Takes row `petIndex` of the pet table and finds the player. An index outside
  // the table leaves the pet as it was.
  virtual void StartSet(int petIndex, bool playerPet);
};

}  // namespace dv
