#pragma once
// A capsule machine of the collection's draw: its animation plays by itself and
// calls the sound events and, at its end, EndAnimation; the capsule then flies to
// the centre of the view, growing, and the collection shows the result. One on
// each of the two machines; rebuilt with every lobby visit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace dv {

class ScrollModelMngr;

class VendingMachine : public engine::Behaviour {
 public:
  ScrollModelMngr* scrollModelMngr = nullptr;
  engine::Ref<engine::Transform> capsuleTr;
  engine::Ref<engine::Transform> centerTr;
  float speed = 30;
  float breakDist = 0.3f;
  float distance = 0;
  float scaleSpeed = 2;
  engine::Vector3 centerScale{2, 2, 2};

  void Awake() override;

  void CallStartMachineSound();
  void CallTurnHandleSound();
  void CallDropCapsuleSound();
  void EndAnimation();
  engine::Routine MovingCapsule();

 private:
  // The capsule's place and size as the animation's first key sets them.
  engine::Vector3 startPosition_{0, 0, 0};
  engine::Vector3 startScale_{1, 1, 1};
};

}  // namespace dv
