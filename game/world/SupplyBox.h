#pragma once
// The supply box of a watched offer: showing it plays its drop clip, whose
// events sound its unfolding, raise dust where it lands and give its contents;
// it hides itself 2 s later. One per game scene, kept hidden between offers.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class SupplyBox : public engine::Behaviour {
 public:
  void Awake() override;

  void UnfoldSound();
  void ArrivedFloor();
  void FinishDrop();

 private:
  engine::Routine OffObject();
};

}  // namespace dv
