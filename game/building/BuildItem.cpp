#include "game/building/BuildItem.h"

#include "engine/core/GameObject.h"
#include "game/building/BuildMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

constexpr int kWoodID = 5;

void Remove(BuildItem& structure) {
  if (BuildMngr::instance)
    BuildMngr::instance->OffBuildObject(structure.buildIndex, structure.gameObject());
  else
    structure.gameObject().SetActive(false);
}

}  // namespace

bool BuildItem::Hurt(float damage) {
  feedback::Sound("NaturalHurt");
  if (hp <= 0) return true;
  hp -= damage;
  if (hp > 0) return true;
  feedback::Sound("TreeDeath");
  if (DropItemMngr::instance)
    DropItemMngr::instance->DropItem(kWoodID, transform().position() + engine::Vector3(0, 1, 0));
  Remove(*this);
  return false;
}

void BuildItem::KeepHpHurt(int per) {
  feedback::Sound("NaturalHurt");
  if (keepHp > 0) keepHp -= static_cast<float>(per);
  if (keepHp > 0) return;
  feedback::Sound("TreeDeath");
  item.curHp = hp;
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(item);
  Remove(*this);
}

void BuildItem::RepairBuild() {
  feedback::Sound("NaturalHurt");
  if (hp < item.hp) hp += item.hp * 0.15f;
  if (hp >= item.hp) hp = item.hp;
}

void BuildItem::RotationBuild() {
  if (buildType != BuildType::Door) return;
  transform().Rotate({0, 90, 0}, engine::Transform::Space::World);
}

}  // namespace dv
