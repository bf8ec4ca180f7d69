#pragma once
// The dragon's fire box: a trigger in front of the dragon, shown with each fire
// breath. Whatever stands in it 0.2 s after it shows burns once: the player for
// the dragon's blow, each structure six times that; a player already inside when
// it shows counts, one who leaves before then does not.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/building/defence/DefenceTargets.h"

namespace engine {
class BoxCollider;
}

namespace dv {

class CreatureBase;

class DragonStreetFire : public engine::Behaviour {
 public:
  static constexpr float kStructureFactor = 6;

  CreatureBase* creatureBase = nullptr;
  StructureList buildItemList;  // each once
  engine::BoxCollider* collider = nullptr;
  bool enterPlayer = false;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Routine CheckcState();
};

}  // namespace dv
