/*
 * Opens and shuts a door by switching its collider between trigger and solid; that switch is the
 * only record of the state, and IsOpen reads it. OpenDoor counts presses in curCount, and the
 * CheckState routine clears the count after a quiet spell. A press beyond the limit sets rustDoor,
 * after which presses no longer open the door until RepairedDoor or OnDisable clears the flag. The
 * checking flag is true while the timer routine runs, so a burst has one timer.
 */
#include "game/building/Door.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/building/BuildItem.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void Door::Awake() {
  buildItem = GetComponent<BuildItem>();
  doorColl = GetComponent<engine::Collider>();
  navMeshObstacle = GetComponent<engine::NavObstacle>();
  doorAni = GetComponent<engine::Animation>();
  closedBody_ = GetComponent<engine::MeshRenderer>();
  if (engine::Transform* warning = transform().Find("Canvas_Warning")) {
    warningUI = &warning->gameObject();
    warning->gameObject().SetActive(false);
  }
  if (engine::Transform* leaf = transform().Find("OpenLeaf")) {
    openLeaf = &leaf->gameObject();
    leaf->gameObject().SetActive(false);
  }
  rustDoor = false;
  checking = false;
  OnMessage("OpenDoor", [this] { OpenDoor(); });
}

bool Door::IsOpen() const { return doorColl && doorColl->isTrigger(); }

void Door::ShowOpen(bool open) {
  if (closedBody_) closedBody_->enabled = !open;
  if (engine::GameObject* leaf = openLeaf.Get()) leaf->SetActive(open);
}

void Door::Close() {
  if (doorColl) doorColl->SetIsTrigger(false);
  if (doorAni) doorAni->Play("Close");
  if (navMeshObstacle) navMeshObstacle->SetEnabled(true);
  ShowOpen(false);
}

void Door::Open() {
  if (doorColl) doorColl->SetIsTrigger(true);
  if (doorAni) doorAni->Play("Open");
  if (navMeshObstacle) navMeshObstacle->SetEnabled(false);
  ShowOpen(true);
}

void Door::OpenDoor() {
  // Each press restarts the quiet time, so the count keeps growing as long as the pauses between
  // presses stay within limitTime.
  curTime = 0;
  ++curCount;
  // With a limit of 6, presses one to six toggle the door and the seventh rusts it.
  if (curCount > limitCount) {
    if (IsOpen()) Close();
    // Presses on a door that is already rusted end here, so the damage below is dealt once per
    // rusting.
    if (rustDoor) return;
    StopRoutine("CheckState");
    rustDoor = true;
    checking = false;
    if (engine::GameObject* warning = warningUI.Get()) warning->SetActive(true);
    // With a maximum of 200, a door at 100 takes the first branch, while one at 110 is hurt by
    // 120.
    if (buildItem) {
      // Half its hit points or less, it comes off as its item; otherwise the slam
      // costs 60 % of its maximum, which ends a door that had less than that.
      if (buildItem->hp <= buildItem->item.hp * 0.5f)
        buildItem->KeepHpHurt(100);
      else
        buildItem->Hurt(buildItem->item.hp * 0.6f);
    }
    feedback::Sound("PlayForceSound rustDoor");
    return;
  }
  if (IsOpen())
    Close();
  else
    Open();
  feedback::Sound("OpenDoorSound");
  if (!checking) {
    checking = true;
    StartRoutine("CheckState", CheckState());
  }
}

// OpenDoor sets curTime back to zero from outside, which is how one running routine serves a whole
// burst instead of one routine per press.
engine::Routine Door::CheckState() {
  curTime = 0;
  while (true) {
    co_await engine::NextFrame{};
    curTime += engine::Time::deltaTime;
    if (curTime > limitTime) {
      if (!rustDoor) curCount = 0;
      checking = false;
      co_return;
    }
  }
}

void Door::RepairedDoor() {
  if (checking) {
    StopRoutine("CheckState");
    checking = false;
  }
  if (!rustDoor) return;
  rustDoor = false;
  if (engine::GameObject* warning = warningUI.Get()) warning->SetActive(false);
  curTime = 0;
  curCount = 0;
}

void Door::UnturnWarning() {
  if (engine::GameObject* warning = warningUI.Get()) warning->transform().SetRotation(engine::QuaternionIdentity());
}

void Door::FirstSet(bool rust) {
  UnturnWarning();
  if (!rust) return;
  rustDoor = true;
  // One past the limit sends the next press straight into the rust branch, where rustDoor, already
  // true, returns before any damage is dealt.
  curCount = limitCount + 1;
  if (engine::GameObject* warning = warningUI.Get()) warning->SetActive(true);
}

// Awake does not run again when a pooled object is reactivated, so everything a past use changed
// is put back here: the door is shut, unrusted and has a count of zero.
void Door::OnDisable() {
  if (checking) {
    StopRoutine("CheckState");
    checking = false;
  }
  if (IsOpen()) Close();
  UnturnWarning();
  rustDoor = false;
  if (engine::GameObject* warning = warningUI.Get()) warning->SetActive(false);
  curTime = 0;
  curCount = 0;
}

}  // namespace dv
