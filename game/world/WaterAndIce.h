#pragma once
// A water pool of the field: an amount of water that rain and snow fill, shown by
// raising and lowering its surface, and on a level whose water freezes, ice that
// can be walked on. One per pool of the level scene, listed by MapMngr.waterLists;
// rebuilt with every level scene.
//
// The player scoops it with a bowl; warm structures next to it melt its ice.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"

namespace dv {

class WaterAndIce : public engine::Behaviour {
 public:
  static constexpr int kWaterLayer = 12;
  static constexpr int kIceLayer = 22;

  bool empty = false;
  float maxAmount = 20;  // set on the pool's model
  float curAmount = 0;
  bool freeze = false;
  float maxHeat = 10;  // set on the pool's model
  float curHeat = 0;
  float littleY = -0.8f;
  engine::Transform* waterTr = nullptr;  // "Height"
  engine::Ref<engine::MeshRenderer> waterMesh, littleWaterMesh, iceMesh, littleIceMesh;
  int hazeEffectID = 19;
  std::vector<engine::Ref<engine::BoxCollider>> colliders;
  float tempPos = 0;

  // On the first frame: full, and ice where the level's water freezes.
  void Start() override;

  void WaterPosition();
  void SetToIce();
  void SetToWater();
  // Restores a saved pool; an amount out of [0, maxAmount] is brought into it.
  void ForceSetWater(float amount, bool ice);
  // A scoop: takes the whole `amount` unless the pool is frozen or empty; whether
  // anything was taken.
  bool DownWaterAmount(float amount);
  void UpWaterAmount(float amount);
  void WaterFreeze();
  void ResetWaterAmount();
  // Warmth from a warm structure next to a frozen pool; enough of it melts the ice.
  void DownWaterHeat(float value);

 private:
  void SetColliderHeight(float height);
  // The surfaces of one state on (the main or the small one by the level), the other's off.
  void ShowSurfaces(bool ice);
};

}  // namespace dv
