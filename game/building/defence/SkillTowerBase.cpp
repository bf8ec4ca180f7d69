/*
 * Runs the cast cycle of a skill tower: CastSkill shows the effect zone and starts CheckcState,
 * which starts the cooldown and work timers and then calls Attack once per pulse. The routines
 * talk through two flags: possible bars a new cast until the cooldown ends, and attacking lets the
 * pulses go on.
 */
#include "game/building/defence/SkillTowerBase.h"

#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "game/building/BuildItem.h"
#include "game/interface/EffectMngr.h"

namespace dv {

void SkillTowerBase::Awake() {
  if (engine::Transform* sign = transform().Find("MovingObj")) coolTimeSignObj = &sign->gameObject();
}

void SkillTowerBase::Start() {
  if (const BuildItem* structure = GetComponentInParent<BuildItem>()) {
    power = structure->item.itemPower;
    range = structure->item.itemRange;
  }
  workTime = 30;
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetRadius(range);
  reloadTime = 2;
  // Counted from the cast, not from the end of the work: 30 s of work and 60 s of cooldown leave
  // 30 s idle.
  coolTime = workTime * 2;
}

// A showing makes the tower ready at once, whatever cooldown it was hidden with.
void SkillTowerBase::OnEnable() {
  if (engine::GameObject* sign = coolTimeSignObj.Get()) sign->SetActive(true);
  attacking = false;
  possible = true;
  ClearList();
}

void SkillTowerBase::OnDisable() {
  possible = false;
  if (engine::GameObject* zone = effect.Get(); zone && zone->activeSelf()) zone->SetActive(false);
}

void SkillTowerBase::CastSkill() {
  if (!possible) return;
  if (EffectMngr::instance) effect = EffectMngr::instance->SetActiveReturnObject(skillEffectID, transform(), workTime);
  StartRoutine(CheckcState());
}

// Rounded up because the first pulse comes at 0 s: 30 / 2 gives 15, the last at 28 s, and 5 / 2
// gives 3, at 0, 2 and 4 s.
int SkillTowerBase::PulsesPerCast() const {
  if (reloadTime <= 0) return 1;
  return static_cast<int>(std::ceil(workTime / reloadTime));
}

engine::Routine SkillTowerBase::CheckcState() {
  possible = false;
  attacking = true;
  StartRoutine(CoolTimeCheck());
  StartRoutine(WorkTimeCheck());
  // The pulses are counted, not timed against the end of the work: a pulse due
  // at the very moment the work ends never comes, whatever order the two waits
  // resume in.
  const int pulses = PulsesPerCast();
  for (int pulse = 0; pulse < pulses && attacking; ++pulse) {
    Attack();
    if (pulse + 1 < pulses) co_await engine::Seconds{reloadTime};
  }
}

engine::Routine SkillTowerBase::WorkTimeCheck() {
  co_await engine::Seconds{workTime};
  attacking = false;
}

engine::Routine SkillTowerBase::CoolTimeCheck() {
  if (engine::GameObject* sign = coolTimeSignObj.Get()) sign->SetActive(false);
  co_await engine::Seconds{coolTime};
  if (engine::GameObject* sign = coolTimeSignObj.Get()) sign->SetActive(true);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kReadyEffectID, transform().position());
  possible = true;
}

}  // namespace dv
