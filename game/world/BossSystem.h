#pragma once
// The field boss's summoning at the altar. One per game scene, registered in
// its static `instance`. Rebuilt with every game scene.
//
// So far the flag the music, the portals and the beanstalk read, the ritual's
// start and stop as the player sees them, the dark sky of a called boss and the
// boss's death; the beams, the timer and the candle come with the altar's work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class BossSystem : public engine::Behaviour {
 public:
  static inline BossSystem* instance = nullptr;

  engine::Ref<engine::GameObject> curAltarObj;
  bool calledBoss = false;  // a field boss is called and alive
  bool casting = false;
  engine::Ref<engine::GameObject> darkScreen;  // the darkened sky while a boss is out

  void Awake() override;
  // The player dances facing (0, 0, -1) at the altar.
  void StartCastSpell(engine::GameObject& altar);
  // Lets go of the altar; the player stands idle.
  void StopCastSpell();
  // The called boss died: the event is over and the sky clears.
  void DeathBoss();
};

}  // namespace dv
