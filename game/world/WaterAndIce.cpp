#include "game/world/WaterAndIce.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavObstacle.h"
#include "game/core/BalanceMngr.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"

namespace dv {
namespace {

engine::MeshRenderer* RendererAt(engine::Transform* part) {
  return part ? part->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}
engine::MeshRenderer* FirstChildRenderer(engine::Transform* part) {
  return part && part->childCount() > 0 ? RendererAt(part->GetChild(0)) : nullptr;
}
void Enable(const engine::Ref<engine::MeshRenderer>& renderer, bool on) {
  if (engine::MeshRenderer* r = renderer.Get()) r->enabled = on;
}

}  // namespace

void WaterAndIce::Start() {
  littleY = maxAmount <= 20 ? -0.8f : -0.9f;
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
  tempPos = maxAmount > 0 ? curAmount / maxAmount - 1.0f : -1.0f;
  const auto& main = freeze ? iceMesh : waterMesh;
  const auto& little = freeze ? littleIceMesh : littleWaterMesh;
  if (littleY >= tempPos) {
    Enable(main, false);
    Enable(little, true);
    if (empty) tempPos = -1.2f;
  } else {
    Enable(main, true);
    Enable(little, false);
  }
  if (waterTr) waterTr->SetLocalPosition({0.0f, tempPos, 0.0f});
}

bool WaterAndIce::DownWaterAmount(float amount) {
  if (freeze || empty) return false;
  curAmount -= amount;
  if (curAmount <= 0) {
    curAmount = 0;
    empty = true;
  }
  WaterPosition();
  return true;
}

void WaterAndIce::ForceSetWater(float amount, bool ice) {
  curAmount = amount;
  empty = amount <= 0;
  if (ice) {
    freeze = true;
    curHeat = 0;
    SetToIce();
  } else {
    freeze = false;
    curHeat = maxHeat;
    SetToWater();
  }
  WaterPosition();
}

}  // namespace dv
