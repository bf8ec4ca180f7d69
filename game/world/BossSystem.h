#pragma once
// The field boss's summoning at the altar: a 5 s dance that movement cancels,
// then the boss far from the player, a dark sky, the boss music and a countdown.
// The boss's death consumes the altar; the time running out breaks it and sends
// the boss away; picking the altar up sends the boss away. One per game scene,
// registered in its static `instance`. Rebuilt with every game scene.
//
// Every ending may come more than once (the altar's hiding re-enters the pick-up
// while the time-out breaks it): the boss leaves, and the music changes, once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace engine {
class Transform;
}

namespace dv {

class PlayerCtrl;

class BossSystem : public engine::Behaviour {
 public:
  static inline BossSystem* instance = nullptr;

  PlayerCtrl* playerCtrl = nullptr;
  engine::Ref<engine::GameObject> curAltarObj;  // the altar of the cast or the summoning
  bool calledBoss = false;                      // a field boss is called and alive
  bool casting = false;
  int bossPosEffectID = 34;
  engine::Ref<engine::GameObject> dustEffect;
  engine::Ref<engine::GameObject> darkScreen;
  float castTime = 5;
  engine::Ref<engine::GameObject> loadingParentObj;  // the cast bar
  engine::Ref<engine::Image> loadingBarImage;
  float loadingTime = 0;
  engine::Ref<engine::GameObject> pickUPKeyScreen;  // not used

  void Awake() override;
  void Start() override;

  // The player dances facing (0, 0, -1) at the altar while the bar fills.
  void StartCastSpell(engine::GameObject& altar);
  // Lets go of the altar; the player stands idle.
  void StopCastSpell();
  void CallBoss();
  // The called boss died: the event is over and its altar is consumed.
  void DeathBoss();
  void PickUpAltar();
  // The countdown ran out: the altar breaks, giving back the three stones.
  void ForceDestroyAltar();

 private:
  engine::Routine CastingSpell();
  engine::Routine BossPositionEffect(engine::Transform* bossTr);
  // The boss goes, the sky clears and the music changes, once per summoning.
  void SendBossAway();
  void EndSummoning();
};

}  // namespace dv
