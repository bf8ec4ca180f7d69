#pragma once
// A placed consumable (a torch, dynamite, a bomb or a land mine) standing on the
// field, tagged "InstallConsum".
//
// So far what the player's blow does: one hit picks it up; the fuses and the
// light come with the structures' own work.
#include "engine/core/Component.h"

namespace dv {

class InstallConsumable : public engine::Behaviour {
 public:
  int itemID = -1;

  // Picks the placed item up: one of it falls at its place and it leaves the field.
  void KeepHpHurt();
};

}  // namespace dv
