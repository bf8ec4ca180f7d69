#pragma once
// An item lying on the ground, one of the drop manager's pooled objects: it falls,
// settles, flies to the player when asked and enters the inventory; on a campfire
// it cooks, and a monster egg hatches. Shown and hidden by the pool, never destroyed.
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/time/Routine.h"
#include "game/data/Item.h"

namespace dv {

class Inventory;

class DroppedItem : public engine::Behaviour {
 public:
  Inventory* inventory = nullptr;
  engine::Transform* playerTr = nullptr;
  int index = 0;
  float traceDist = 3;
  float eatDist = 0.3f;
  engine::MeshFilter* meshFilter = nullptr;
  engine::SphereCollider* sphereCollider = nullptr;
  engine::Rigidbody* rigidbody = nullptr;
  float distance = 10;
  float speed = 5;
  Item item;
  bool dropped = false;
  bool moving = false;
  engine::Vector3 structScale{0.6f, 0.6f, 0.6f};
  engine::Vector3 structRotate{-50, 90, 0};
  engine::Seconds delay05Sec{0.5f};
  float number2 = 2;
  int _bossEggCount = 0;
  int _bossEggCookedCount = 31;

  void Awake() override;
  void OnEnable() override;

  // One cooking call of a campfire (or a grill): true for what the fire treats.
  bool CookingItem(bool grill);
  bool CheckUseCampfireItem() const;
  void ForceOffThisDropitem();

 private:
  void CallMovingEatItem();
  engine::Routine OffRigidbody(float firstWait);
  engine::Routine MovingEatItem();
  void CookingMonsterEgg(bool grill);
  void PlayFx_CookItem();
};

}  // namespace dv
