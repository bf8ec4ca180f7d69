#pragma once
// One hat of the collection: worn on the player's head, it adds hit points and,
// by its kind, eases a drain, raises the power budget, lights the night or hits harder.
#include <string>

#include "engine/resources/Resources.h"

namespace dv {

struct Hat {
  enum class HatType : int {
    None = 0,
    Deco = 1,
    Heat = 2,
    Hunger = 3,
    Water = 4,
    ElecPower = 5,
    Light = 6,
    Power = 7,
  };

  HatType hatType = HatType::None;
  int hatID = 0;
  std::string fileName;  // model resource name; never shown
  std::string hatName;   // display name; empty until the first language pass
  engine::ModelPtr hatModel;
  float hp = 0.0f;  // added to the wearer's maximum hit points
  // By kind: a negative drain factor (Heat, Hunger, Water), power budget (ElecPower),
  // light radius (Light), attack power (Power); 0 for Deco.
  float power = 0.0f;
  int percent = 0;    // weight in the lobby's draw
  int nameIndex = 0;  // row of language sheet 0 that holds the name

  Hat() = default;
  Hat(HatType type, int id, std::string fileName, float hp, float power, int per, int nameIndex);

  // "Hat/" + fileName, else the shared stand-in "Hat/Hat_Deco_CapB".
  void SetModel();
};

}  // namespace dv
