#pragma once
// The firing part of an attack tower: a component on a child of the structure's
// model, below its BuildItem, with a spherical trigger volume. It lists the
// creatures inside the volume in order of entry and, while any is listed, runs
// its kind's routine "CheckState", which fires pooled projectiles at the first
// live, shown creature within range. Its numbers come once, from the structure's
// item, when it is created. Lives and is pooled with its structure.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/building/defence/DefenceTargets.h"

namespace engine {
class Collider;
}

namespace dv {

class AttackTowerBase : public engine::Behaviour {
 public:
  static constexpr const char* kStateRoutine = "CheckState";

  CreatureList creatureBaseList;
  bool attacking = false;
  float range = 0;           // the item's itemRange; also the trigger sphere's radius
  float power = 0;           // the item's itemPower, handed to every projectile
  bool strongSound = false;  // set on the model: the kind's second fire sound
  engine::Transform* muzzlePosition = nullptr;
  int muzzleEffectID = -1;  // set on the model
  int bulletID = -1;        // set on the model
  float virtualRange = 2;   // margin of the firing check
  float reloadTime = 2;     // the item's itemSpeed

  // The set-up from the structure's item, on the first frame: the structure
  // manager hands the item over after making the object.
  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // ---- virtual operations, in their slot order ----
  virtual engine::Routine CheckState();
  virtual void Attack(int index);

  bool ConfirmInRange(const engine::Vector3& pos) const;
  // The target scan: dead and hidden entries leave; the first listed creature in
  // range, or -1.
  int FindTarget();

 protected:
  // The kind's children and its own start, once the stats are in.
  virtual void FindParts() {}
  // The rotation facing from `from` to `to` (world up), and a turret's turn toward
  // it: a linear blend of the two rotations by `factor`.
  static engine::Quaternion Facing(const engine::Vector3& from, const engine::Vector3& to);
  static void TurnToward(engine::Transform& turret, const engine::Quaternion& desired, float factor);
  // The muzzle's flash at the muzzle, turned as it is.
  void ShowMuzzleEffect() const;
  void FireAt(int index) const;
  CreatureBase* Listed(int index) const;
};

}  // namespace dv
