/*
 * Keeps a pool's amount, its frozen or liquid state and the matching surface, collider and layer
 * in step. Amount changes go through WaterPosition, which stores the height in tempPos; SetToIce
 * and SetToWater switch the state and read tempPos to choose the main or small surface.
 */
#include "game/world/WaterAndIce.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavObstacle.h"
#include "game/interface/EffectMngr.h"
#include "game/world/PoolSurface.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"

namespace dv {
namespace {

using PoolSurface::Enable;
using PoolSurface::FirstChildRenderer;
using PoolSurface::RendererAt;

}  // namespace

void WaterAndIce::Start() {
  littleY = PoolSurface::LittleY(maxAmount);
  const DVSystem* dv = GameMngr::instance ? GameMngr::instance->DV : nullptr;
  freeze = dv && dv->balanceMngr && dv->balanceMngr->waterFreeze;
  waterTr = transform().Find("Height");
  engine::Transform* water = waterTr ? waterTr->Find("WaterMesh") : nullptr;
  engine::Transform* ice = waterTr ? waterTr->Find("IceMesh") : nullptr;
  waterMesh = RendererAt(water);
  littleWaterMesh = FirstChildRenderer(water);
  iceMesh = RendererAt(ice);
  littleIceMesh = FirstChildRenderer(ice);
  colliders.clear();
  for (engine::BoxCollider* box : gameObject().GetComponentsInChildren<engine::BoxCollider>(true)) colliders.emplace_back(box);
  curAmount = maxAmount;
  if (freeze)
    SetToIce();
  else
    SetToWater();
}

void WaterAndIce::SetColliderHeight(float height) {
  for (const auto& ref : colliders)
    if (engine::BoxCollider* box = ref.Get()) {
      // The top stays where the scene put it, so the tile map's rays meet the pool
      // (water or ice) before the ground.
      const engine::Vector3 size = box->size();
      const engine::Vector3 centre = box->center();
      // Moving the centre by half the change keeps the top in place: a size of 2 centred at 0 tops
      // out at 1, and at height 3 the centre becomes -0.5, with the top still at 1. Repeated
      // switches therefore don't drift.
      box->SetCenter({centre.x, centre.y + (size.y - height) * 0.5f, centre.z});
      box->SetSize({size.x, height, size.z});
    }
}

void WaterAndIce::ShowSurfaces(bool ice) {
  Enable(ice ? waterMesh : iceMesh, false);
  Enable(ice ? littleWaterMesh : littleIceMesh, false);
  const bool main = littleY < tempPos;
  Enable(ice ? iceMesh : waterMesh, main);
  Enable(ice ? littleIceMesh : littleWaterMesh, !main);
}

void WaterAndIce::SetToIce() {
  ShowSurfaces(true);
  freeze = true;
  curHeat = 0;
  gameObject().SetLayer(kIceLayer);
  // Ice can be walked on, so it must not block navigation; SetToWater turns the obstacle on again.
  if (auto* obstacle = GetComponent<engine::NavObstacle>()) obstacle->SetEnabled(false);
  SetColliderHeight(1.1f);
}

void WaterAndIce::SetToWater() {
  ShowSurfaces(false);
  gameObject().SetLayer(kWaterLayer);
  if (auto* obstacle = GetComponent<engine::NavObstacle>()) obstacle->SetEnabled(true);
  SetColliderHeight(3.0f);
}

void WaterAndIce::WaterPosition() {
  tempPos = PoolSurface::Place(curAmount, maxAmount, empty, littleY, freeze ? iceMesh : waterMesh,
                               freeze ? littleIceMesh : littleWaterMesh, waterTr);
}

// A last scoop may ask for more than is left: taking 5 from 3 leaves 0, marks the pool empty and
// still answers true.
bool WaterAndIce::DownWaterAmount(float amount) {
  if (freeze || empty || curAmount <= 0) return false;
  curAmount -= amount;
  if (curAmount <= 0) {
    curAmount = 0;
    empty = true;
  }
  WaterPosition();
  return true;
}

void WaterAndIce::UpWaterAmount(float amount) {
  if (curAmount >= maxAmount) return;
  empty = false;
  curAmount = std::min(maxAmount, curAmount + amount);
  WaterPosition();
}

void WaterAndIce::WaterFreeze() {
  // SetToIce clears curHeat, so freezing a frozen pool again would undo the melting so far.
  if (!freeze) SetToIce();
}

void WaterAndIce::ResetWaterAmount() {
  empty = false;
  curAmount = maxAmount;
  WaterPosition();
}

void WaterAndIce::DownWaterHeat(float value) {
  if (!freeze) return;
  if (EffectMngr* effects = EffectMngr::instance; effects && waterTr) effects->SetActiveObject(hazeEffectID, *waterTr);
  curHeat += value;
  if (curHeat >= maxHeat) {
    // SetToWater doesn't clear freeze, so it is done here. With a maxHeat of 10 and 4 per call,
    // the heat goes 4, 8, 12, and the third call melts the ice.
    freeze = false;
    curHeat = maxHeat;
    SetToWater();
  }
}

// Must come after Start, which fills the pool again. NaN gets its own test because clamp would let
// it through, and the upper bound is kept at 0 or more because clamp needs its bounds in order.
void WaterAndIce::ForceSetWater(float amount, bool ice) {
  // A damaged or edited save must not lift the surface above the brim or sink it
  // below the bottom.
  curAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, std::max(maxAmount, 0.0f));
  empty = curAmount <= 0;
  if (ice) {
    freeze = true;
    curHeat = 0;
    SetToIce();
  } else {
    freeze = false;
    curHeat = maxHeat;
    SetToWater();
  }
  // Comes last: the switch above chose its surface by the old tempPos, and this places it for the
  // restored amount.
  WaterPosition();
}

}  // namespace dv
