#pragma once
// The webworm's pool of poison, on the pooled object of effect 60. Harmless for
// its first second; then for 10.5 s the player who steps in loses 50 hp (no
// armour wear) and is slowed for 8 s, and each structure in it loses 125 hp at
// every tick; then it fades for 1.5 s and puts itself away.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "game/building/defence/DefenceTargets.h"

namespace engine {
class BoxCollider;
}

namespace dv {


class WebwormPoison : public engine::Behaviour {
 public:
  static constexpr int kEffectID = 60;
  static constexpr float kStructureFactor = 2.5f;
  static constexpr float kSlowPercent = 0.45f;
  static constexpr float kSlowSeconds = 8;

  StructureList buildItemList;  // each once
  engine::BoxCollider* collider = nullptr;
  float power = 50;
  float lifeTime = 10.5f;
  float timeCount = 0;
  float gapTime = 0.8f;
  float gapTimeCount = 0;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Routine CheckcState();
};

}  // namespace dv
