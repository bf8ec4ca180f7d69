#pragma once
// The structure upgrade window: works on the structure the window frame hands it.
// So far an empty panel; the upgrade itself comes with the crafting work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class UpgradeWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> curSelecObject;
  int curSelecObjectID = -1;

  void ResetWindow() {}
};

}  // namespace dv
