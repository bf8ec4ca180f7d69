#pragma once
// A growing farm plot: after a fixed wait it turns into its next growth step or,
// on the last step, into a ripe fruit plot. On the plot models of the growing
// steps, beside their NaturalObject, whose natural id is the step. Made by the
// farm pool and reused with it for the rest of the game scene.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class FarmScript : public engine::Behaviour {
 public:
  bool finalFarm = false;  // the last step: it ripens instead of growing on

  // Every showing starts a fresh wait: a plot broken (hidden) meanwhile never grows.
  void OnEnable() override;

 private:
  engine::Routine ChangeToFarm();
};

}  // namespace dv
