#pragma once
// The unicorn's controller. So far it lives as an animal does; its chimes and the
// fever portal come with its own work. Its death only hides it: NPCMngr rolls it
// again on a unicorn morning.
#include "game/creatures/AnimalCtrl.h"

namespace dv {

class AnimalCtrl_Unicorn : public AnimalCtrl {
 public:
  engine::Routine PushObjectPool() override;
};

}  // namespace dv
