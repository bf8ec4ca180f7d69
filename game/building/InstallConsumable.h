#pragma once
// A placed consumable (a torch, dynamite, a bomb or a land mine) standing on the
// field, tagged "InstallConsum"; pooled by BuildMngr.
//
// So far its place in the pool and its picking up; the fuses and the light come
// with the structures' own work.
#include "engine/core/Component.h"

namespace dv {

class InstallConsumable : public engine::Behaviour {
 public:
  int index = -1;  // its entry in BuildMngr.installConsumablePool
  int itemID = -1;

  // Picks the placed item up: its tile is freed, one of it falls where it lay and it leaves the field.
  void KeepHpHurt();
};

}  // namespace dv
