#pragma once
// One row of the creature table, and each creature's own copy of its row.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace dv {

struct Creature {
  // Decides the pool and the behaviour class the spawner gives a creature.
  enum class CreatureType {
    None = 0,
    Animal = 1,
    Monster = 2,
    Zombie = 3,
    FieldBoss = 4,
    Faction = 5,
    GoldPig = 6,
    Unicorn = 7,
    CaveMob = 8,
    CaveBoss = 9,
    Ghost = 10,
  };

  CreatureType creatureType = CreatureType::None;
  int creatureID = 0;
  std::string creatureName;
  int MTLIndex = 0;  // index into the spawner's material groups, 0 to 4
  engine::ModelPtr creatureModel;
  std::vector<int> dropItems;  // item ids; a repeated id drops again
  bool firstPcAtk = false;
  bool doWide = false;
  float maxHp = 0.0f;
  float walkSpeed = 0.0f;
  float runSpeed = 0.0f;
  float atkPower = 0.0f;
  float atkSpeed = 0.0f;
  float atkDist = 0.0f;
  float findRange = 0.0f;
  float traceDist = 0.0f;
  float limitWaypointDist = 0.0f;
  int score = 0;

  Creature() = default;
  Creature(CreatureType type, int id, std::string name, int MTL, bool firstPcAtk, bool wide, float hp,
           float walkSpeed, float runSpeed, float atkPower, float atkSpeed, float atkRange, float findRange,
           float traceDist, float limitWaypoint, int score, std::vector<int> droptems);

  // "CreatureOBJ/" + creatureName, else the shared stand-in "DroppedItem".
  void SetCreatureModel();
};

}  // namespace dv
