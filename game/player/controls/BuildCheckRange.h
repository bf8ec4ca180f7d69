#pragma once
// The build cursor's watch over its square: any collider inside the cursor's
// trigger volume makes the spot taken (PlayerCtrl.ableBuild false, the grid red),
// any collider's leaving frees it, and a blocker hidden without leaving (a pooled
// object taken away) frees it within "CheckArea"'s half second. On the object
// tagged "BuildGridObj"; rebuilt with every game scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace dv {

class PlayerCtrl;

class BuildCheckRange : public engine::Behaviour {
 public:
  PlayerCtrl* playerCtrl = nullptr;
  engine::Renderer* gridObjRenderer = nullptr;
  engine::Color ableColor{0.3f, 0.9f, 0.4f, 0.5f};
  engine::Color unableColor{0.95f, 0.25f, 0.2f, 0.5f};
  bool areaChecking = false;
  // A handle: a blocker destroyed outright reads as gone, like a hidden one.
  engine::Ref<engine::GameObject> tempCollOBJ;
  engine::Seconds delaySec{0.5f};

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool SpotFree() const;

 private:
  void Take(engine::Collider& other);
  void Free();
  engine::Routine CheckArea();
};

}  // namespace dv
