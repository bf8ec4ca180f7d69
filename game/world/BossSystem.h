#pragma once
// The field boss's summoning at the altar. One per game scene, registered in
// its static `instance`. Rebuilt with every game scene.
//
// So far only the flag the music, the portals and the beanstalk read; the cast,
// the beams, the boss's death and the timer come with the altar's work.
#include "engine/core/Component.h"

namespace dv {

class BossSystem : public engine::Behaviour {
 public:
  static inline BossSystem* instance = nullptr;

  bool calledBoss = false;  // a field boss is called and alive

  void Awake() override;
};

}  // namespace dv
