/*
 * SearchTarget keeps the nearest structure whose hp is below its item's full hp, and Attack heals
 * whatever is kept at that moment. The object and its BuildItem are set and cleared together. A
 * search may replace them in mid-walk, but it starts a walk only while beginTracing is false.
 * EndTracing clears that flag, so the next search can set out again.
 */
#include "game/player/pets/PetCtrl_Repair.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "game/building/BuildItem.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

BuildItem* StructureOf(engine::GameObject& object) { return object.GetComponentInParent<BuildItem>(); }

}  // namespace

void PetCtrl_Repair::StartSet(int petIndex, bool isPlayerPet) {
  PetAIBase::StartSet(petIndex, isPlayerPet);
  if (!StartSetDone()) return;
  // It works from a step farther off than the fighters: the structure is in the way.
  if (agent) agent->SetStoppingDistance(pet.atkDist - 1);
  criticalPer = 25;
  StartTargetRoutines();
}

void PetCtrl_Repair::SearchTarget() {
  engine::GameObject* found = SearchNearest("Structure", [](engine::GameObject& object) {
    const BuildItem* structure = StructureOf(object);
    return structure && structure->hp < structure->item.hp;
  });
  nearBuildTr = found;
  nearBuildScript = found ? StructureOf(*found) : nullptr;
  if (found && !beginTracing) StartTracing();
}

void PetCtrl_Repair::StartTracing() {
  if (engine::GameObject* aim = nearBuildTr.Get()) TraceTo(*aim);
}

void PetCtrl_Repair::EndTracing() {
  beginTracing = false;
  nearBuildTr = nullptr;
  nearBuildScript = nullptr;
}

void PetCtrl_Repair::Attack() {
  if (!Playing()) return;
  engine::GameObject* aim = nearBuildTr.Get();
  BuildItem* structure = nearBuildScript.Get();
  if (!aim || !structure) return;
  // A structure that is merely switched off still gives a non-null reference, so the test above
  // doesn't catch it.
  if (!aim->activeInHierarchy()) return EndTracing();
  // Its own scale: 25 of the 1001 values from 0 to 1000.
  float power = pet.atkPower;
  if (criticalPer > static_cast<float>(engine::Random::Range(0, 1001))) {
    feedback::Effect(criFXID, FXAt());
    // An atkPower of 2 passes 28 to HealPercent on a critical hit.
    power = pet.atkPower * 14;
  }
  if (structure->HealPercent(power)) EndTracing();
}

}  // namespace dv
