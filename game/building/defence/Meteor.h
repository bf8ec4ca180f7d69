#pragma once
// The falling meteor of effect 40: it drops from 7 units above its pooled effect
// object, strikes the player and structures within its range once on reaching
// its strike height, and puts the effect away when it has sunk to removeY.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Routine.h"

namespace dv {

class Meteor : public engine::Behaviour {
 public:
  static constexpr int kEffectID = 40;
  static constexpr int kExplodeEffectID = 41;

  engine::Transform* thisTr = nullptr;
  float power = 20;
  bool firstSet = false;
  bool fire = false;
  float speed = 4;
  float range = 2.5f;
  float fireY = 0;  // set on the model
  float removeY = -3;
  uint32_t targetMask = engine::kAllLayers;  // set on the model
  std::vector<engine::Collider*> targetsInViewRadius;

  void Awake() override;
  void OnEnable() override;

  void FireMeteor();

 private:
  engine::Routine Fall();
};

}  // namespace dv
