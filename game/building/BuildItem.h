#pragma once
// The component of every placed structure: its kind, its entry in the structure
// pool, its hit points with the hp bar above it, the dismantle meter, the flash
// of a hit, repair and healing, and a door's turn. Every damage to a structure
// comes through Hurt. Lives as long as its pooled object; the manager hides and
// shows it again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "game/data/Item.h"

namespace engine {
class Image;
}

namespace dv {

class BuildItem : public engine::Behaviour {
 public:
  enum class BuildType { None = 0, Wall = 1, Attack = 2, BuffTower = 3, NerfTower = 4, Door = 5 };

  BuildType buildType = BuildType::None;
  int buildIndex = -1;  // its entry in BuildMngr.buildObjPool
  float hp = 0;
  float keepHp = 100;  // the dismantle meter, full after every reset
  Item item;           // the structure's own item: item.hp the maximum, item.curHp where a showing starts
  engine::MeshRenderer* meshRender = nullptr;
  std::vector<engine::MeshRenderer*> meshRenderChild;  // "CenterObj" and "CenterObj/MovingObj"
  engine::Ref<engine::GameObject> hpBarObj;             // the child "Canvas_HpBar"
  engine::Image* hpBarImg = nullptr;                    // the bar's child "HpGauge"

  void Awake() override;
  // Every showing starts again from the item's hit points.
  void OnEnable() override;
  // Hiding frees the tile and turns a door back.
  void OnDisable() override;

  // Damage; false only when this very hit destroyed the structure.
  bool Hurt(float damage);
  // One step of taking the structure back: at an empty meter it returns as its item.
  void KeepHpHurt(int per);
  // One repair stroke: 15 % of the maximum, up to the maximum.
  void RepairBuild();
  // Heals by a share of the maximum; true when it is now full.
  bool HealPercent(float power);
  // Only a door turns, by 90 degrees about the vertical.
  void RotationBuild();
  void ForceSetHP(float value);
  // The reset: hit points from the item, a full meter, the bar, the normal look.
  void ReOnEnable();

 private:
  engine::MaterialPtr ownLook_;  // the mesh's own material: what a flash returns to
  std::vector<engine::MaterialPtr> childLooks_;
  void SetFill(float amount);
  void ShowBar(bool show);
  void ShowOwnLook();
  engine::Routine ChangeMaterial();
};

}  // namespace dv
