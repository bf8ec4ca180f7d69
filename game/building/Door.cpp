#include "game/building/Door.h"

#include "engine/core/GameObject.h"

namespace dv {

void Door::FirstSet(bool rusted) {
  rust = rusted;
  if (engine::GameObject* warning = warningUI.Get()) warning->SetActive(rusted);
}

void Door::RepairedDoor() { FirstSet(false); }

}  // namespace dv
