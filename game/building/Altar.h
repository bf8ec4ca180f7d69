#pragma once
// The boss altar (item 82): tapped through the add-action button, it starts or
// cancels the summoning cast; its candle burns while casting and while the boss
// is called. On the altar structure.
//
// So far the cast and what its hiding means to the summoning; the structure's
// own work comes with the building work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class Altar : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> candleObj;
  engine::Ref<engine::Transform> effectPoint;  // where the beams towards the boss start

  void Awake() override;
  void OnDisable() override;

  void CastSpell();
};

}  // namespace dv
