#pragma once
// A trap: a component on a child of the trap structure's model with a trigger
// volume. It strikes every creature standing in it directly, no projectile, in
// the step the first one enters and then every delayReloadTime while any stays.
// Lives and is pooled with its structure.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "game/building/defence/DefenceTargets.h"

namespace engine {
class Collider;
}

namespace dv {

class Trap : public engine::Behaviour {
 public:
  // Spelt so: other code starts and stops it by this name.
  static constexpr const char* kStateRoutine = "CheckcState";
  static constexpr float kLoneTrapReload = 1.5f;

  CreatureList creatureBaseList;
  bool attacking = false;
  float power = 0;  // per pass to each creature; the model's value for a trap without a structure
  engine::Seconds delayReloadTime{kLoneTrapReload};

  // The set-up from the structure's item, on the first frame (the manager hands
  // the item over after making the object).
  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine CheckcState();
};

}  // namespace dv
