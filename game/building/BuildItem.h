#pragma once
// The component of every placed structure: its kind, its place in the structure
// pool, its hit points, the dismantle meter and its own item.
//
// So far what the player's blows do to it: damage, the dismantle meter, the
// repair stroke and a door's turn; the hp bar, the flash and the pool's reset
// come with the structures' own work.
#include "engine/core/Component.h"
#include "game/data/Item.h"

namespace dv {

class BuildItem : public engine::Behaviour {
 public:
  enum class BuildType { None = 0, Wall = 1, Attack = 2, BuffTower = 3, NerfTower = 4, Door = 5 };

  BuildType buildType = BuildType::None;
  int buildIndex = -1;  // its entry in BuildMngr.buildObjPool
  float hp = 0;
  float keepHp = 100;  // the dismantle meter
  Item item;           // the structure's own item

  // Damage; false only when this very hit destroyed the structure.
  bool Hurt(float damage);
  // One step of taking the structure back: at an empty meter it returns as its item.
  void KeepHpHurt(int per);
  // One repair stroke: 15 % of the maximum, up to the maximum.
  void RepairBuild();
  // Only a door turns, by 90 degrees about the vertical.
  void RotationBuild();
};

}  // namespace dv
