/*
 * Chooses a creature to fight and deals the damage at the hit frame. SearchTarget stores the
 * nearest hunting creature in two handles, one for the object and one for its script, and starts a
 * trace if none has begun. Attack goes through LiveTarget, which checks both handles before use,
 * and a kill or a lost target ends in EndTracing, which clears them together.
 */
#include "game/player/pets/PetCtrl_Combat.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "game/creatures/CreatureBase.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void PetCtrl_Combat::StartSet(int petIndex, bool isPlayerPet) {
  PetAIBase::StartSet(petIndex, isPlayerPet);
  if (!StartSetDone()) return;
  criticalPer = 60;
  StartTargetRoutines();
}

bool PetCtrl_Combat::IsHunting(const CreatureBase& creature) {
  using Type = Creature::CreatureType;
  using State = CreatureBase::CreatureState;
  const Type type = creature.creature.creatureType;
  const State state = creature.creatureState;
  return type != Type::GoldPig && type != Type::Unicorn && (state == State::Trace || state == State::Attack);
}

void PetCtrl_Combat::SearchTarget() {
  engine::GameObject* found = SearchNearest("Creature", [](engine::GameObject& object) {
    const CreatureBase* creature = object.GetComponent<CreatureBase>();
    return creature && IsHunting(*creature);
  });
  // Both handles are replaced at every search, so the aim can pass to a nearer creature during a
  // trace.
  nearEnemyTr = found;
  nearEnemyScript = found ? found->GetComponent<CreatureBase>() : nullptr;
  if (found && !beginTracing) StartTracing();
}

void PetCtrl_Combat::StartTracing() {
  if (engine::GameObject* aim = nearEnemyTr.Get()) TraceTo(*aim);
}

void PetCtrl_Combat::EndTracing() {
  beginTracing = false;
  nearEnemyTr = nullptr;
  nearEnemyScript = nullptr;
}

CreatureBase* PetCtrl_Combat::LiveTarget() {
  engine::GameObject* aim = nearEnemyTr.Get();
  CreatureBase* enemy = nearEnemyScript.Get();
  // A destroyed target empties the handles, while a hidden or dead one still has them filled, so
  // all four are tested.
  if (aim && enemy && aim->activeInHierarchy() && enemy->isLive) return enemy;
  // The call is virtual: in a boss pet it also cancels the skill's count.
  EndTracing();
  return nullptr;
}

void PetCtrl_Combat::Attack() {
  if (!Playing()) return;
  CreatureBase* enemy = LiveTarget();
  if (!enemy) return;
  distance = glm::distance(enemy->transform().position(), transform().position());
  if (distance > pet.atkDist) return;
  // Its own scale: 60 of the 1001 values from 0 to 1000.
  float damage = pet.atkPower;
  if (criticalPer > static_cast<float>(engine::Random::Range(0, 1001))) {
    feedback::Effect(criFXID, FXAt());
    // A critical strike with an attack power of 10 deals between 150 and 250 instead of 10.
    damage = engine::Random::Range(pet.atkPower * 15, pet.atkPower * 25);
  }
  if (!enemy->Hurt(damage)) EndTracing();
}

}  // namespace dv
