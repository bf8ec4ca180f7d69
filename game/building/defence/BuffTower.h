#pragma once
// The healing tower: each pulse heals the shown structures it lists by a share of
// their maximum, and the player within range by distance, whatever the volume holds.
#include <vector>

#include "engine/core/Object.h"
#include "game/building/defence/SkillTowerBase.h"

namespace engine {
class Collider;
}

namespace dv {

class BuildItem;
class PlayerCtrl;

class BuffTower : public SkillTowerBase {
 public:
  PlayerCtrl* playerCtrl = nullptr;
  std::vector<engine::Ref<BuildItem>> buildItemList;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Attack() override;

 protected:
  void ClearList() override { buildItemList.clear(); }
};

}  // namespace dv
