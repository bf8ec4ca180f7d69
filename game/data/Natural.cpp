/*
 * Builds one natural-object row and loads its model during construction, so the resource providers
 * must be registered before a row is made.
 */
#include "game/data/Natural.h"

#include <utility>

namespace dv {

Natural::Natural(NaturalType type, int id, std::string name, float maxHp, int per, std::vector<int> droptems)
    : naturalType(type),
      naturalID(id),
      naturalName(std::move(name)),
      maxHp(maxHp),
      percent(per),
      dropItems(std::move(droptems)) {
  // Needs naturalName already set, as the model path is built from it.
  SetNaturalModel();
}

void Natural::SetNaturalModel() {
  naturalModel = engine::Resources::LoadModel("NaturalOBJ/" + naturalName);
  if (!naturalModel) naturalModel = engine::Resources::LoadModel("DroppedItem");
}

}  // namespace dv
