/*
 * Picks the player's target by a repeated sphere query and keeps the target sign on it. Start
 * prepares the sign and the half angle, then starts the loop that calls FindVisibleTargets while
 * the player lives. Each pass filters the colliders by layer, tag and held item, keeps the nearest
 * one in the cone and writes it to the player's targetObj. The sign follows a creature through
 * SmoothMoveSign, while on other targets it is placed once; movingSign tells whether that routine
 * runs.
 */
#include "game/player/controls/FieldOfView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/building/BuildItem.h"
#include "game/building/WarmObject.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerCtrl.h"

namespace dv {

void FieldOfView::Start() {
  playerCtrl = GetComponent<PlayerCtrl>();
  uiMngr = UIMngr::instance;
  targetSign = engine::FindWithTag("GuideTarget");
  if (engine::GameObject* sign = targetSign.Get()) sign->SetActive(false);
  movingSign = false;
  // engine::Angle measures from the middle of the cone, so the set 120 becomes 60 to either side.
  // The field is overwritten, so a second Start would halve it again.
  viewAngle *= 0.5f;
  StartRoutine("FindTargetsWithDelay", FindTargetsWithDelay());
}

engine::Routine FieldOfView::FindTargetsWithDelay() {
  while (true) {
    // A dead player skips the pass but not the loop, so the search resumes if isLive turns true
    // again.
    if (playerCtrl && playerCtrl->isLive) FindVisibleTargets();
    co_await delay02Sec;
  }
}

engine::Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  // The 180 turns the angle towards -forward, the model's front: at a yaw of 0, angle 0 becomes
  // -180 and gives (0, 0, -1).
  if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y - 180;
  const float a = engine::Deg2Rad * angleInDegrees;
  return {std::sin(a), 0, std::cos(a)};
}

void FieldOfView::StopSign() {
  if (movingSign) {
    StopRoutine("SmoothMoveSign");
    // The stopped routine does not reach its own last line, so the flag is cleared here; left set,
    // it would keep a new follow from starting.
    movingSign = false;
  }
}

void FieldOfView::ShowSign() {
  if (engine::GameObject* sign = targetSign.Get(); sign && !sign->activeSelf()) sign->SetActive(true);
}

void FieldOfView::FindVisibleTargets() {
  if (!playerCtrl) return;
  tempDist = 100;
  tempTargetObj = {};
  const engine::Vector3 self = transform().position();
  // The model looks along -forward, the way it walks.
  const engine::Vector3 facing = -transform().forward();
  targetsInViewRadius = engine::Physics::OverlapSphere(self, viewRadius, targetMask);
  const PlayerCtrl::SelectItem held = playerCtrl->selectItemType;
  for (engine::Collider* collider : targetsInViewRadius) {
    engine::GameObject& object = collider->gameObject();
    const int layer = object.layer();
    if (layer == dropItemLayer || layer == dropCoinLayer) {
      // Drops are called from the whole sphere, before the cone test, and the continue keeps them
      // from becoming targets.
      object.SendMessage("CallMovingEatItem");
      continue;
    }
    // Warming also ignores the cone, but there is no continue: a warm object can still become the
    // target.
    if (layer == warmObjectLayer)
      if (WarmObject* warm = object.GetComponent<WarmObject>()) warm->CallPlayerHeatUp();
    if (held == PlayerCtrl::SelectItem::Weapon && object.CompareTag("Structure") && layer == yesAstarLayer) continue;
    if (held == PlayerCtrl::SelectItem::Wrench && object.CompareTag("Creature")) continue;
    const engine::Vector3 at = collider->transform().position();
    const engine::Vector3 toTarget = engine::Normalized(at - self);
    if (!(engine::Angle(facing, toTarget) < viewAngle)) continue;
    dstToTarget = glm::distance(self, at);
    // The strict comparison keeps the first of two equally near objects.
    if (dstToTarget < tempDist) {
      tempDist = dstToTarget;
      tempTargetObj = &object;
    }
  }

  engine::GameObject* target = tempTargetObj.Get();
  engine::GameObject* sign = targetSign.Get();
  if (!target) {
    if (sign && sign->activeSelf()) {
      StopSign();
      sign->SetActive(false);
    }
    playerCtrl->targetObj = {};
    if (uiMngr) uiMngr->HideButtonAddAct();
    return;
  }
  if (target->CompareTag("Creature")) {
    if (playerCtrl->targetObj.Get() != target) playerCtrl->targetObj = target;
    ShowSign();
    if (!movingSign) StartRoutine("SmoothMoveSign", SmoothMoveSign());
    return;
  }
  // Other targets get the sign placed once, when they become the target, so the per-frame follow
  // ends first.
  StopSign();
  if (playerCtrl->targetObj.Get() != target) {
    playerCtrl->targetObj = target;
    if (sign) sign->transform().SetPosition(target->transform().position());
  }
  ShowSign();
  if (!uiMngr) return;
  const BuildItem* structure = target->CompareTag("Structure") ? target->GetComponent<BuildItem>() : nullptr;
  if (structure)
    uiMngr->ShowButtonAddAct(structure->item.itemID, target);
  else
    uiMngr->HideButtonAddAct();
}

engine::Routine FieldOfView::SmoothMoveSign() {
  movingSign = true;
  while (movingSign) {
    // The target is read each frame, so a change from one creature to another moves the sign
    // without a restart.
    engine::GameObject* target = playerCtrl ? playerCtrl->targetObj.Get() : nullptr;
    if (!target || !target->activeInHierarchy()) break;
    if (engine::GameObject* sign = targetSign.Get()) sign->transform().SetPosition(target->transform().position());
    co_await engine::NextFrame{};
  }
  movingSign = false;
}

}  // namespace dv
