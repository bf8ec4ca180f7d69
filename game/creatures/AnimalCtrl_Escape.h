#pragma once
// The gold pig's controller. So far it lives and fights as an animal does; its
// flight, its vanishing and its coins come with its own work. Its death or escape
// restarts NPCMngr's gold pig timer.
#include "game/creatures/AnimalCtrl.h"

namespace dv {

class AnimalCtrl_Escape : public AnimalCtrl {
 public:
  engine::Routine PushObjectPool() override;
};

}  // namespace dv
