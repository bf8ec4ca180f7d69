#pragma once
// The field boss's controller. So far it fights as an animal does; its own hits
// and its wide attack come with its own work. Its death ends the boss event
// through NPCMngr.
#include "game/creatures/AnimalCtrl.h"

namespace dv {

class AnimalCtrl_FieldBoss : public AnimalCtrl {
 public:
  engine::Routine PushObjectPool() override;
};

}  // namespace dv
