/*
 * Copies the values of a table row into a creature and then finds its model by name, so a finished
 * creature needs no second loading step.
 */
#include "game/data/Creature.h"

#include <utility>

namespace dv {

Creature::Creature(CreatureType type, int id, std::string name, int MTL, bool firstPcAtk, bool wide, float hp,
                   float walkSpeed, float runSpeed, float atkPower, float atkSpeed, float atkRange, float findRange,
                   float traceDist, float limitWaypoint, int score, std::vector<int> droptems)
    : creatureType(type),
      creatureID(id),
      creatureName(std::move(name)),
      MTLIndex(MTL),
      dropItems(std::move(droptems)),
      firstPcAtk(firstPcAtk),
      doWide(wide),
      maxHp(hp),
      walkSpeed(walkSpeed),
      runSpeed(runSpeed),
      atkPower(atkPower),
      atkSpeed(atkSpeed),
      atkDist(atkRange),
      findRange(findRange),
      traceDist(traceDist),
      limitWaypointDist(limitWaypoint),
      score(score) {
  // Runs after the member list, because the model path is built from creatureName.
  SetCreatureModel();
}

void Creature::SetCreatureModel() {
  creatureModel = engine::Resources::LoadModel("CreatureOBJ/" + creatureName);
  // If the shared model can't be loaded either, creatureModel stays null, so users must check it.
  if (!creatureModel) creatureModel = engine::Resources::LoadModel("DroppedItem");
}

}  // namespace dv
