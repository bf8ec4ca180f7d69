// PlayerCtrl's build cursor, placing and the free-spot search.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/building/BuildMngr.h"
#include "game/core/GameMngr.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

constexpr int kSeedItem = 126;  // makes a farm plot; the other seeds are saplings
constexpr int kWarmLayer = 20, kBlockingLayer = 23;

float SideZoneLimit() { return GameMngr::instance ? GameMngr::instance->eventZonelimitX : 200.0f; }

}  // namespace

void PlayerCtrl::ShowBuildGrid() {
  // The routine itself marks whether the cursor is shown, so a repeated call changes nothing and
  // two routines never move the same grid.
  if (IsRoutineRunning("MovingBuildGrid")) return;
  checkingArea = true;
  if (engine::GameObject* grid = buildGridObj.Get()) grid->SetActive(true);
  StartRoutine("MovingBuildGrid", MovingBuildGrid());
}

void PlayerCtrl::UnShowBuildGrid() {
  if (!IsRoutineRunning("MovingBuildGrid")) return;
  StopRoutine("MovingBuildGrid");
  checkingArea = false;
  if (engine::GameObject* grid = buildGridObj.Get()) grid->SetActive(false);
}

void PlayerCtrl::ReShowBuildGrid() {
  if (!IsRoutineRunning("MovingBuildGrid")) return;
  StopRoutine("MovingBuildGrid");
  if (engine::GameObject* grid = buildGridObj.Get()) {
    grid->SetActive(false);
    grid->SetActive(true);
  }
  StartRoutine("MovingBuildGrid", MovingBuildGrid());
}

engine::Routine PlayerCtrl::MovingBuildGrid() {
  while (true) {
    // Snaps to whole tiles: a pivot at x 3.6, z -1.2 puts the cursor at (4, 0, -1). While building
    // is set the cursor is not moved, so the chosen tile stays put until ConstructBuilding reads
    // it.
    if (!building && buildGridTr && buildPivotTr) {
      const engine::Vector3 pivot = buildPivotTr->position();
      buildGridTr->SetPosition({static_cast<float>(engine::RoundToInt(pivot.x)), 0,
                                static_cast<float>(engine::RoundToInt(pivot.z))});
    }
    co_await delay01Sec;
  }
}

bool PlayerCtrl::ConstructBuilding() {
  const bool inFever = GameMngr::instance && GameMngr::instance->curZone == GameMngr::Zone::Fever;
  // These refusals also clear building, which lets the cursor follow the pivot again; the refusal
  // for lack of power further down leaves it as it was.
  if (!ableBuild || inFever || !inventory || !buildGridTr) {
    building = false;
    return false;
  }
  const int slot = inventory->selectActSlotIndex;
  // Each branch reads the fields of held before it touches the slot, because held may refer to the
  // slot's own item.
  const Item& held = inventory->HeldItem();
  const engine::Vector3 p = buildGridTr->position();
  BuildMngr* builder = BuildMngr::instance;
  switch (held.itemType) {
    case Item::ItemType::Seed:
      if (held.itemID == kSeedItem) {
        if (NaturalMngr::instance) NaturalMngr::instance->OnFarmObject(static_cast<int>(held.itemRange), p);
      } else if (builder) {
        builder->OnPlantObject(held.itemID, p, 0);
      }
      inventory->CallUseItem(slot);
      feedback::Sound("FinishBuild");
      return true;
    case Item::ItemType::Flower:
      if (NaturalMngr::instance) NaturalMngr::instance->OnTreeObject(engine::RoundToInt(held.itemRange), p);
      inventory->CallUseItem(slot);
      feedback::Sound("GrassDeath");
      return true;
    case Item::ItemType::Consumable:
      if (builder) builder->OnInstallConsumableObject(held.itemID, p);
      inventory->CallUseItem(slot);
      feedback::Sound("GrassDeath");
      return true;
    default:
      break;
  }
  if (!builder) return false;
  // Checked before anything is placed or taken from the slot, so a refusal costs the player no
  // item.
  if (!builder->ConfirmElecPower(held.elecPower)) {
    feedback::Message(25);
    if (builder->elecTextAni) builder->elecTextAni->SetTrigger("Boing");
    return false;
  }
  builder->OnBuildObject(held, p);
  if (held.plural)
    inventory->CallUseItem(slot);
  else
    inventory->DeleteItem(slot);
  feedback::Sound("FinishBuild");
  return true;
}

bool PlayerCtrl::NeighbourAccepted(float x, float z, bool field) const {
  if (field && NaturalMngr::instance && NaturalMngr::instance->CheckEmptyTilePosition(x, z)) return true;
  // The ray starts at height 5 and reaches down to -1. The object it reports decides alone, and a
  // spot where it meets nothing in buildMask is refused.
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast({x, 5, z}, {0, -1, 0}, 6, buildMask);
  if (!hit) return false;
  const int layer = hit->gameObject().layer();
  const bool dirt = hit->gameObject().CompareTag("DIRT");
  // On the field the ground counts only through the tile map; a warm object or a
  // blocking structure under the ray is taken as it is.
  if (field) return !dirt && (layer == kWarmLayer || layer == kBlockingLayer);
  return dirt || layer == kWarmLayer || layer == kBlockingLayer;
}

engine::Vector3 PlayerCtrl::NearBuildPos(const engine::Vector3& buildPos) const {
  const float x = buildPos.x, z = buildPos.z;
  // A position exactly on the limit still belongs to the field: with 200, x 200 is field and 200.5
  // is not. The side is judged once from buildPos, not again for each neighbour.
  const bool field = !(x > SideZoneLimit());
  // From x 10, z 20 the spots tried begin with (10, 21), (11, 21) and (9, 21). The first accepted
  // one is returned at height 0; if all eight fail, the result is (10, 0.05, 20.5), so the caller
  // gets a position even then.
  for (const auto& [dx, dz] : eightAngles) {
    const float cx = x + static_cast<float>(dx), cz = z + static_cast<float>(dz);
    if (NeighbourAccepted(cx, cz, field)) return {cx, 0, cz};
  }
  return {x, 0.05f, z + 0.5f};
}

}  // namespace dv
