/*
 * Takes an explosive from its trigger to its return to the pool. A placed bomb waits in Fuse,
 * which then starts Blast, while a mine goes from OnTriggerEnter straight to Blast; attacking
 * marks that either has begun, and OnEnable lowers it for the next use. Blast gathers the
 * colliders in range, hands them to BlastInOrder and hides the object at the end.
 */
#include "game/building/Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/building/InstallConsumable.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/core/DVSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/world/NaturalMngr.h"

namespace dv {

void Bomb::Start() {
  // A new one is shown before the manager gives it its item: its first frame
  // reads the row and lights the fuse.
  const InstallConsumable* placed = GetComponent<InstallConsumable>();
  const DVSystem* DV = engine::OnTagged<DVSystem>("GameManager");
  // The item's number is also the index of its row, so both ends are checked before the lookup.
  if (placed && placed->itemID >= 0 && DV && DV->database &&
      static_cast<size_t>(placed->itemID) < DV->database->items.size()) {
    const Item& row = DV->database->items[static_cast<size_t>(placed->itemID)];
    power = row.itemPower;
    range = row.itemRange;
  }
  if (!landMine && !attacking) LightFuse();
}

void Bomb::OnEnable() {
  attacking = false;
  // A reused one keeps its item and so its power.
  if (!landMine && power > 0) LightFuse();
}

void Bomb::OnDisable() { StopAllRoutines(); }

void Bomb::LightFuse() { StartRoutine("Fuse", Fuse()); }

engine::Routine Bomb::Fuse() {
  attacking = true;
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->dynamiteSpark, transform().position());
  co_await engine::Seconds{fuseTime};
  StartRoutine("Blast", Blast());
}

void Bomb::OnTriggerEnter(engine::Collider& other) {
  // More creatures can step on a mine while its blast is running, and attacking keeps them from
  // starting another.
  if (!landMine || attacking || !other.CompareTag("Creature")) return;
  attacking = true;
  StartRoutine("Blast", Blast());
}

engine::Routine Bomb::Blast() {
  const engine::Vector3 at = transform().position();
  // Brings the colliders to where their transforms are now, or the query could use places they
  // have already left.
  engine::Physics::SyncTransforms();
  for (engine::Collider* found : engine::Physics::OverlapSphere(at, range, targetMask))
    targetsInViewRadius.emplace_back(found);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(effectID, at);
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->dynamiteBomb, at);
  // The list is passed by address, so it is cleared only after BlastInOrder has finished with it.
  co_await BlastInOrder(&targetsInViewRadius, power, delay001, false);
  targetsInViewRadius.clear();
  if (NaturalMngr::instance) NaturalMngr::instance->SetEmptyTilePosition(at.x, at.z, false);
  // Comes last because hiding the object runs OnDisable, which stops this routine as well.
  gameObject().SetActive(false);
}

}  // namespace dv
