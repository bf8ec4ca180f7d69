#pragma once
// The nuclear missile of effect 35: its trail falls from 7 units above the launch
// point and, at fireY, the blast strikes the creatures, rocks and trees within
// range of the launch point, one after another. It never harms the player or
// structures. Lives with its effect pool; it hides itself when the blast is done.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Routine.h"

namespace dv {

class NuclearMissile : public engine::Behaviour {
 public:
  static constexpr int kEffectID = 35;
  static constexpr int kDustEffectID = 36;
  static constexpr int kItemID = 115;  // its power is this item's

  engine::Transform* missileTr = nullptr;  // the child "MissileTrail", the falling part
  float power = 1000;
  bool firstSet = false;  // the first set-up is done
  bool fire = false;
  float speed = 9;
  float range = 10;
  float fireY = 0;  // set on the model
  float removeY = -3;
  uint32_t targetMask = engine::kAllLayers;  // set on the model
  std::vector<engine::Ref<engine::Collider>> targetsInViewRadius;
  engine::Seconds delay001{0.01f};

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void Launch();
  engine::Routine Fall();
  engine::Routine FireNuclear();
};

}  // namespace dv
