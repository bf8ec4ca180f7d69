#pragma once
// The field boss's summoning at the altar. One per game scene, registered in
// its static `instance`. Rebuilt with every game scene.
//
// So far the flag the music, the portals and the beanstalk read, and the ritual's
// start and stop as the player sees them; the beams, the boss's death, the timer
// and the candle come with the altar's work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class BossSystem : public engine::Behaviour {
 public:
  static inline BossSystem* instance = nullptr;

  engine::Ref<engine::GameObject> curAltarObj;
  bool calledBoss = false;  // a field boss is called and alive
  bool casting = false;

  void Awake() override;
  // The player dances facing (0, 0, -1) at the altar.
  void StartCastSpell(engine::GameObject& altar);
  // Lets go of the altar; the player stands idle.
  void StopCastSpell();
};

}  // namespace dv
