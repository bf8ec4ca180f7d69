/*
 * Keeps the structures inside the trigger volume in buildItemList as colliders enter and leave,
 * then heals the listed ones whenever Attack runs. The player is not listed: Awake looks it up by
 * tag, and Attack measures its distance to the tower.
 */
#include "game/building/defence/BuffTower.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/building/BuildItem.h"
#include "game/interface/SoundMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void BuffTower::Awake() {
  SkillTowerBase::Awake();
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerCtrl = player->GetComponent<PlayerCtrl>();
  targetTag = "Structure";
}

void BuffTower::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(targetTag)) return;
  BuildItem* structure = other.GetComponentInParent<BuildItem>();
  if (!structure) return;
  // A structure with several colliders enters several times; a second entry would heal it twice
  // per pulse.
  for (const engine::Ref<BuildItem>& entry : buildItemList)
    if (entry.Get() == structure) return;
  buildItemList.emplace_back(structure);
}

void BuffTower::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(targetTag)) return;
  const engine::GameObject* leaving = &other.gameObject();
  std::erase_if(buildItemList, [leaving](const engine::Ref<BuildItem>& entry) {
    const BuildItem* structure = entry.Get();
    return !structure || &structure->gameObject() == leaving;
  });
}

void BuffTower::Attack() {
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(sound->hpUp, transform().position());
  // The index moves on only past an entry that stays, because erasing shifts the next one into
  // place i.
  for (size_t i = 0; i < buildItemList.size();) {
    BuildItem* structure = buildItemList[i].Get();
    if (!structure || !structure->gameObject().activeInHierarchy()) {
      buildItemList.erase(buildItemList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    structure->HealPercent(power);
    ++i;
  }
  // Awake may have run before a player existed, so the lookup is tried again here.
  if (!playerCtrl)
    if (engine::GameObject* player = engine::FindWithTag("Player")) playerCtrl = player->GetComponent<PlayerCtrl>();
  // With power 0.1 and hp_Max 100 the player gets 0.1 * 0.6 * 100 = 6 points.
  if (playerCtrl && glm::distance(transform().position(), playerCtrl->transform().position()) <= range)
    playerCtrl->Heal(power * 0.6f * playerCtrl->hp_Max);
}

}  // namespace dv
