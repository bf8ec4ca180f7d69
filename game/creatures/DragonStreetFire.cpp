/*
 * Gathers what enters the box once it is enabled, then deals the damage in a single routine. The
 * trigger callbacks fill buildItemList and enterPlayer; CheckcState reads both after its wait and
 * turns the collider off, so the object must be disabled and enabled again for the next breath.
 */
#include "game/creatures/DragonStreetFire.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/BuildItem.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/core/DVSystem.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {
namespace {

constexpr int kSmokeSmallEffect = 13;

}  // namespace

void DragonStreetFire::Awake() {
  creatureBase = GetComponentInParent<CreatureBase>();
  collider = GetComponent<engine::BoxCollider>();
}

void DragonStreetFire::OnEnable() {
  // CheckcState leaves this flag as it was, so without the reset a player caught by the last
  // breath could count again.
  enterPlayer = false;
  buildItemList.clear();
  if (collider) collider->SetEnabled(true);
  StartRoutine(CreatureBase::kStateRoutine, CheckcState());
}

void DragonStreetFire::OnTriggerEnter(engine::Collider& other) {
  if (ListStructure(buildItemList, other)) return;
  if (other.gameObject().CompareTag("Player")) {
    enterPlayer = true;
  }
}

// Only the player can step out in time: a structure once listed stays listed until the burn.
void DragonStreetFire::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) enterPlayer = false;
}

engine::Routine DragonStreetFire::CheckcState() {
  co_await engine::Seconds{0.2f};
  const float power = creatureBase ? creatureBase->atkPower : 0;
  SoundMngr* sound = SoundMngr::instance;
  if (!buildItemList.empty()) {
    for (const engine::Ref<BuildItem>& listed : buildItemList) {
      BuildItem* structure = listed.Get();
      // A structure may have gone or been hidden during the wait.
      if (!structure || !structure->gameObject().activeInHierarchy()) continue;
      // With a power of 10 a structure takes 60 and the player 10.
      structure->Hurt(power * kStructureFactor);
      CreatureFeedback::Effect(kSmokeSmallEffect, structure->transform());
    }
    if (sound) CreatureFeedback::Sound3D(sound->campfireSmoke, transform().position());
  }
  if (enterPlayer) {
    PlayerCtrl* player = creatureBase && creatureBase->DV ? creatureBase->DV->playerCtrl : nullptr;
    if (player) {
      player->Hurt(power, true);
      CreatureFeedback::Effect(kSmokeSmallEffect, player->transform());
    }
    if (sound) CreatureFeedback::Sound3D(sound->campfireSmoke, transform().position());
  }
  // One burn a breath.
  buildItemList.clear();
  if (collider) collider->SetEnabled(false);
}

}  // namespace dv
