#include "game/world/PlantScript.h"

#include "engine/core/GameObject.h"

namespace dv {

void PlantScript::CallChangeToTree(int id, int growStep) {
  outputTreeID = id;
  step = growStep;
  transform().SetLocalScale(engine::Vector3(growStep == 0 ? 1.0f : 2.0f));
}

void PlantScript::JustChangeToTree() {
  grown = true;
  gameObject().SetActive(false);
}

}  // namespace dv
