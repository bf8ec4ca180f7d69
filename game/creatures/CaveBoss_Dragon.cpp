/*
 * Carries out the dragon's attacks as short steps, each meant to be called at its moment: a ready
 * step warns, a later one strikes, and an end step or a timed routine clears the visible parts.
 * ChoiceCastingSkill picks the long fire or the flight, and the two ChangeNext methods lead the
 * flight from clip to clip. The long fire and the landing thump both deal their damage through
 * WideAttackSphere. Counters for the burning points and the wing loops carry the progress between
 * calls.
 */
#include "game/creatures/CaveBoss_Dragon.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/building/BuildItem.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/interface/AreaCircle.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/SpeechBubble.h"
#include "game/inventory/Inventory.h"

namespace dv {
namespace {

constexpr int kDustSmallEffect = 12;
constexpr int kSmokeSmallEffect = 13;
constexpr int kDustDragonEffect = 62;

void SmokeAt(const engine::Vector3& at) {
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kSmokeSmallEffect, at);
}

int HeldItemID() {
  Inventory* inventory = Inventory::instance;
  // The negative test comes before the cast, which would turn -1 into a huge index. The -1
  // returned for no valid slot matches no sword, so the blow counts as an ordinary one.
  if (!inventory || inventory->selectActSlotIndex < 0 ||
      static_cast<size_t>(inventory->selectActSlotIndex) >= inventory->slotScripts.size())
    return -1;
  return inventory->HeldItem().itemID;
}

}  // namespace

void CaveBoss_Dragon::Awake() {
  AnimalCtrl_CaveBoss::Awake();
  if (!animation) return;
  // At 0.7 of its normal speed, a death clip of 7 s would take 10 s.
  if (engine::AnimationState* dead = animation->GetState("Dead")) dead->speed = 0.7f;
  SetSkillClips({{"SkillA", 0.55f}, {"SkillB", 0.8f}, {"SkillC", 0.8f}, {"SkillD", 0.8f}});
}

void CaveBoss_Dragon::OnDisable() {
  AnimalCtrl_CaveBoss::OnDisable();
  // Hiding can cut a routine or a skill off halfway, before the step that clears its parts.
  // Everything is reset here so that the dragon does not come back with a fire or warning still
  // showing.
  curSkillAStep = 0;
  ShowPart(redAreaSquare, false);
  ShowPart(squareCollObj, false);
  ShowPart(effect_FireShot, false);
  ShowPart(effect_FireLong, false);
}

// ---- damage ----

bool CaveBoss_Dragon::HurtFromPlayer(float damage) {
  // A blow of 20 becomes 2000 with the sword; with anything else the 20 still goes through, along
  // with the remark.
  if (HeldItemID() == kSwordItemID)
    damage *= kSwordFactor;
  else if (SpeechBubble::instance)
    SpeechBubble::instance->OnSpeechBubble(kNoSwordLine);
  Hurt(damage, true);
  return true;
}

// Damage that arrives by this overload passes motion as false; only HurtFromPlayer passes true.
bool CaveBoss_Dragon::Hurt(float damage) { return Hurt(damage, false); }

bool CaveBoss_Dragon::Hurt(float damage, bool motion) { return HurtWithMotion(damage, motion); }

// ---- the choice ----

void CaveBoss_Dragon::ChoiceCastingSkill() {
  // Draws 0 to 54 give the long fire, 55 of 101 or about 54%; 55 to 100 start the flight.
  const int r = engine::Random::Range(0, 101);
  Fade(skill_Ani.at(r > 54 ? 1 : 0), 0.1f);
}

// ---- the fire breath ----

void CaveBoss_Dragon::DragonAttack_Ready() {
  // Turning and walking stop before the square appears, so the warning does not swing away from
  // the place it marks.
  StopRotation();
  if (agent) agent->SetIsStopped(true);
  ShowPart(redAreaSquare, true);
}

void CaveBoss_Dragon::DragonAttackSound() {
  if (isLive) Sound(sound_StreetFire);
}

void CaveBoss_Dragon::DragonAttack() { StartRoutine("ShowAttackRangeObj", ShowAttackRangeObj()); }

engine::Routine CaveBoss_Dragon::ShowAttackRangeObj() {
  // The fire box and the flame last 2.8 s, the square only the first 0.5 s. A dragon that has died
  // skips the fire but still runs the hiding steps, which take the square away.
  if (isLive) {
    ShowPart(squareCollObj, true);
    ShowPart(effect_FireShot, true);
  }
  co_await engine::Seconds{0.5f};
  ShowPart(redAreaSquare, false);
  co_await engine::Seconds{2.3f};
  ShowPart(squareCollObj, false);
  ShowPart(effect_FireShot, false);
}

// ---- the long fire ----

void CaveBoss_Dragon::SkillA_Ready() { curSkillAStep = 0; }

void CaveBoss_Dragon::SkillA() {
  if (!isLive) return;
  Sound(sound_WideFire);
  ShowPart(effect_FireLong, true);
}

void CaveBoss_Dragon::SkillA_Damage() {
  // Calls beyond the last point are ignored, so a clip with more strikes than points does no harm
  // to the index.
  if (curSkillAStep >= static_cast<int>(longFirePosList.size())) return;
  // The index is handed over by value, so moving curSkillAStep on does not change which point the
  // waiting routine strikes.
  StartRoutine("SkillA_DamageA", SkillA_DamageA(curSkillAStep));
  ++curSkillAStep;
}

engine::Routine CaveBoss_Dragon::SkillA_DamageA(int index) {
  const engine::Ref<engine::Transform> point = longFirePosList.at(static_cast<size_t>(index));
  if (isLive && point) WarningCircle(*point, longFireRange);
  co_await engine::Seconds{0.6f};
  // Life and point are tested again because either may have gone during the wait; a dragon killed
  // after the circle appears deals no hit there. With an atkPower of 20 the player loses 50 and a
  // structure collider 350.
  if (isLive && point) WideAttackSphere(point->position(), longFireRange, atkPower + 30, 7);
}

void CaveBoss_Dragon::SkillA_End() { ShowPart(effect_FireLong, false); }

void CaveBoss_Dragon::WarningCircle(engine::Transform& at, float radius) {
  if (!EffectMngr::instance) return;
  if (engine::GameObject* circle = EffectMngr::instance->SetActiveReturnObject(rangeEffectID, at))
    if (AreaCircle* area = circle->GetComponent<AreaCircle>()) area->SetSize(radius);
}

// ---- the flight ----

void CaveBoss_Dragon::SkillB_Ready() {
  Sound(sound_Fly);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kDustSmallEffect, transform().position());
  // The draw gives 2, 3 or 4, as the upper bound is left out.
  wingMaxCount = engine::Random::Range(2, 5);
  curWingCount = 0;
}

void CaveBoss_Dragon::ChangeNextSkillB() { Fade(skill_Ani.at(2), 0.01f); }

void CaveBoss_Dragon::SkillB() {
  if (!isLive) return;
  Sound(sound_Wing);
  engine::Transform* from = tornadoPos.Get();
  if (!from) return;
  // The tornado leaves at a heading about the dragon's own, whatever its model's parts are turned to.
  const float yaw = transform().eulerAngles().y + engine::Random::Range(-90.0f, 90.0f);
  // Pitch and roll are zeroed so the tornado leaves level; a dragon facing 30 degrees sends it
  // between -60 and 120.
  from->SetEulerAngles({0, yaw, 0});
  if (EffectMngr::instance) EffectMngr::instance->SetActiveRotateObject(tornadoEffectID, *from);
}

void CaveBoss_Dragon::ChangeNextSkillC() {
  // The count is compared before it is raised. With wingMaxCount 2, ChangeNextSkillB plays the
  // loop once, the counts 0, 1 and 2 repeat it, and 3 goes to the landing: four loops.
  if (curWingCount > wingMaxCount) {
    Fade(skill_Ani.at(3), 0.01f);
    return;
  }
  Fade(skill_Ani.at(2), 0.01f);
  ++curWingCount;
}

void CaveBoss_Dragon::SkillC_Ready() {
  // The circle takes the same radius as the hit in SkillC, so a change to thumpRange moves both
  // together.
  if (isLive) WarningCircle(transform(), thumpRange);
}

void CaveBoss_Dragon::SkillC() {
  if (!isLive) return;
  Sound(sound_Thump);
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kDustDragonEffect, transform().position());
  // With an atkPower of 20 the player loses 90 and each structure collider 900.
  WideAttackSphere(transform().position(), thumpRange, atkPower + 70, 10);
}

// ---- the area hit ----

void CaveBoss_Dragon::WideAttackSphere(const engine::Vector3& centerPos, float radius, float power, float multiply) {
  targetsInViewRadius = engine::Physics::OverlapSphere(centerPos, radius, targetMask);
  for (engine::Collider* collider : targetsInViewRadius) {
    engine::GameObject& hit = collider->gameObject();
    // The position is copied before any damage, so the smoke does not depend on what the hit does
    // to the object.
    const engine::Vector3 at = hit.transform().position();
    if (hit.CompareTag("Player")) {
      HurtPlayer(power);
      SmokeAt({at.x, 1, at.z});
    } else if (hit.CompareTag("Structure")) {
      if (BuildItem* structure = hit.GetComponentInParent<BuildItem>()) structure->Hurt(power * multiply);
      SmokeAt({at.x, 0.7f, at.z});
    }
  }
  // Any overlap in targetMask sets off the sound, even one tagged neither Player nor Structure.
  if (!targetsInViewRadius.empty())
    if (SoundMngr* sound = SoundMngr::instance) Sound(sound->campfireSmoke);
  targetsInViewRadius.clear();
  AimAtFoe(false);
}

}  // namespace dv
