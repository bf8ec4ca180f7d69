#pragma once
// One pet of the collection: a companion that follows the player and, by its
// kind, does nothing, drops gifts, repairs structures or fights.
#include <string>

#include "engine/resources/Resources.h"

namespace dv {

struct Pet {
  // No row is of kind None or Inven.
  enum class PetType : int {
    None = 0,
    NoFunction = 1,
    DropItem = 2,
    Repair = 3,
    Combat = 4,
    Inven = 5,
    BossPet = 6,
  };

  PetType petType = PetType::None;
  int petID = 0;
  std::string fileName;  // model resource name; never shown
  std::string petName;   // display name; empty until the first language pass
  int MTLIndex = 0;      // material variant, 0 or 1
  engine::ModelPtr petModel;
  float walkSpeed = 0.0f;  // following from close by
  float runSpeed = 0.0f;   // following from farther than half of limitDist
  // By kind: the damage of a combat or boss pet, the item id a drop pet gives, the
  // share of a structure's hit points one repair restores.
  float atkPower = 0.0f;
  float atkDist = 0.0f;
  float followDist = 0.0f;  // closer than this to the player it idles
  float limitDist = 0.0f;   // farther than this it is put back beside the player
  int percent = 0;          // weight in the lobby's draw; 0 never drawn
  int nameIndex = 0;        // row of language sheet 0 that holds the name

  Pet() = default;
  Pet(PetType type, int id, std::string fileName, int MTL, float walkSpeed, float runSpeed, float atkPower,
      float atkDist, float followDist, float limitDist, int per, int nameIndex);

  // "Pet/" + fileName, else the shared stand-in "Pet/Pet_Chick_Y".
  void SetModel();
};

}  // namespace dv
