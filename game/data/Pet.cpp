#include "game/data/Pet.h"

#include <utility>

namespace dv {

Pet::Pet(PetType type, int id, std::string fileName, int MTL, float walkSpeed, float runSpeed, float atkPower,
         float atkDist, float followDist, float limitDist, int per, int nameIndex)
    : petType(type),
      petID(id),
      fileName(std::move(fileName)),
      MTLIndex(MTL),
      walkSpeed(walkSpeed),
      runSpeed(runSpeed),
      atkPower(atkPower),
      atkDist(atkDist),
      followDist(followDist),
      limitDist(limitDist),
      percent(per),
      nameIndex(nameIndex) {
  // The model is looked up through the member fileName; the parameter of that name has been moved
  // from by now.
  SetModel();
}

void Pet::SetModel() {
  petModel = engine::Resources::LoadModel("Pet/" + fileName);
  if (!petModel) petModel = engine::Resources::LoadModel("Pet/Pet_Chick_Y");
}

}  // namespace dv
