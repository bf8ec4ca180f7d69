/*
 * Common groundwork for towers that fire at creatures. Start takes the numbers from the structure
 * and fits the trigger sphere to the range; the trigger callbacks then maintain creatureBaseList
 * and start or stop the state routine. CheckState and Attack do no shooting in this class;
 * FindTarget, TurnToward and FireAt are the building blocks for it. Targets are passed as list
 * indices, which hold only until the list next changes.
 */
#include "game/building/defence/AttackTowerBase.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/building/BuildItem.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/EffectMngr.h"

namespace dv {

void AttackTowerBase::Start() {
  // Without a structure above it a tower has no numbers, finds no muzzle and never fires.
  const BuildItem* structure = GetComponentInParent<BuildItem>();
  if (!structure) return;
  range = structure->item.itemRange;
  power = structure->item.itemPower;
  reloadTime = structure->item.itemSpeed;
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetRadius(range);
  FindParts();
}

void AttackTowerBase::OnEnable() {
  attacking = false;
  creatureBaseList.clear();
}

void AttackTowerBase::OnTriggerEnter(engine::Collider& other) {
  if (!ListCreature(creatureBaseList, other)) return;
  // Without a muzzle the creature is still listed, but no routine starts.
  if (!attacking && muzzlePosition) StartRoutine(kStateRoutine, CheckState());
}

void AttackTowerBase::OnTriggerExit(engine::Collider& other) {
  if (!UnlistCreature(creatureBaseList, other)) return;
  // The routine stops with the last creature, and the flag is cleared by hand because a stopped
  // routine cannot do it.
  if (attacking && creatureBaseList.empty()) {
    StopRoutine(kStateRoutine);
    attacking = false;
  }
}

engine::Routine AttackTowerBase::CheckState() { co_await engine::NextFrame{}; }

void AttackTowerBase::Attack(int /*index*/) {}

bool AttackTowerBase::ConfirmInRange(const engine::Vector3& pos) const {
  // With a range of 10 and a virtualRange of 1, a creature at 10.8 passes and one at 11.5 does
  // not. The distance runs to the creature's position, whereas the trigger reacts to its collider.
  return glm::distance(transform().position(), pos) <= range + virtualRange;
}

// Picks the first match in list order, not the nearest. Creatures out of range are passed over but
// stay listed, and unfit ones are erased on the way, before the returned index is fixed. The
// result is -1 when nobody qualifies.
int AttackTowerBase::FindTarget() {
  for (size_t i = 0; i < creatureBaseList.size();) {
    const CreatureBase* creature = creatureBaseList[i].Get();
    if (!StrikeableCreature(creature)) {
      creatureBaseList.erase(creatureBaseList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (ConfirmInRange(creature->transform().position())) return static_cast<int>(i);
    ++i;
  }
  return -1;
}

engine::Quaternion AttackTowerBase::Facing(const engine::Vector3& from, const engine::Vector3& to) {
  return engine::LookRotation(to - from);
}

void AttackTowerBase::TurnToward(engine::Transform& turret, const engine::Quaternion& desired, float factor) {
  // A factor above 1 lands exactly on the desired rotation instead of overshooting it.
  const float t = engine::Clamp01(factor);
  engine::Quaternion from = turret.rotation();
  // The short way round, as a blend of rotations goes.
  const engine::Quaternion to = glm::dot(from, desired) < 0 ? -desired : desired;
  // A blend by components loses unit length: two quaternions with a dot product of 0, mixed half
  // and half, give about 0.71. Normalising makes it a valid rotation again.
  turret.SetRotation(glm::normalize(from * (1 - t) + to * t));
}

// The range check turns FindTarget's -1, or an index left over from a longer list, into null.
CreatureBase* AttackTowerBase::Listed(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= creatureBaseList.size()) return nullptr;
  return creatureBaseList[static_cast<size_t>(index)].Get();
}

void AttackTowerBase::ShowMuzzleEffect() const {
  if (EffectMngr::instance && muzzlePosition) EffectMngr::instance->SetActiveRotateObject(muzzleEffectID, *muzzlePosition);
}

// The index is resolved afresh at the moment of firing, so a target that has gone since it was
// chosen means no shot.
void AttackTowerBase::FireAt(int index) const {
  CreatureBase* creature = Listed(index);
  if (!creature || !muzzlePosition || !EffectMngr::instance) return;
  EffectMngr::instance->SetActiveBullet(bulletID, *muzzlePosition, creature->transform(), power);
}

}  // namespace dv
