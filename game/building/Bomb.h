#pragma once
// Dynamite (165), the dynamite bundle (166) and the bomb (167) go off 3.2 s after
// they are placed; the land mine (168) waits for a creature to step on it. The
// blast strikes the creatures, trees and rocks within the item's range with the
// item's power, never structures, the player or the pet. Sits beside the placed
// consumable's InstallConsumable, which tells it its item; lives as long as its
// pooled object. Picking it up before the blast stops the fuse.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Routine.h"

namespace dv {

class Bomb : public engine::Behaviour {
 public:
  bool landMine = false;
  bool attacking = false;  // the fuse or the blast has started
  uint32_t targetMask = engine::kAllLayers;
  std::vector<engine::Ref<engine::Collider>> targetsInViewRadius;
  float power = 0, range = 0;  // from the item's row
  int effectID = 52;
  float fuseTime = 3.2f;
  engine::Seconds delay001{0.01f};

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void LightFuse();
  engine::Routine Fuse();
  engine::Routine Blast();
};

}  // namespace dv
