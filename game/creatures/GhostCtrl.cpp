/*
 * Runs a ghost from its rising to its fading with two loops that share creatureState, curSpeed and
 * target. SetTarget starts both: CheckCreatureState measures distances and picks the state, speed
 * and goal, and Moving carries them out frame by frame. beginTracing tells the two errands apart,
 * false on the way to the rock and true when the player is hunted. Loss, arrival and death all end
 * in FadeAway, which clears isLive so that both loops finish, and has PushObjectPool hide the
 * object.
 */
#include "game/creatures/GhostCtrl.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/inventory/Inventory.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }

}  // namespace

void GhostCtrl::Awake() {
  CreatureBase::Awake();
  if (engine::Transform* marker = transform().Find("NextWayPoint")) {
    curWaypointTr = marker;
    // Taken off the ghost, so that the marker stays where it is put while the ghost moves.
    if (engine::GameObject* manager = engine::FindWithTag("NPCMngr")) marker->SetParent(&manager->transform(), true);
  }
}

void GhostCtrl::OnDestroy() {
  // The marker may no longer be a child of the ghost, so it would outlive it if not destroyed
  // here.
  if (engine::Transform* marker = curWaypointTr.Get()) engine::Destroy(&marker->gameObject());
}

void GhostCtrl::Rise() {
  SetMaterial(false);
  LieDown(false);
  RestoreStats();
  if (animation) animation->CrossFade(getUp_Ani, 0.0f);
}

// On the first life this follows OnEnable, so Rise runs twice; later showings run it through
// OnEnable alone.
void GhostCtrl::Start() {
  Rise();
  if (agent) agent->SetStoppingDistance(creature.atkDist - 0.7f);
}

void GhostCtrl::OnEnable() {
  // No routine starts here: the rising clip's "SetTarget" event starts them. A
  // ghost shown again from the pool rises as a new one, alive.
  isLive = true;
  if (animation) animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
  creatureState = CreatureState::Idle;
  beginTracing = false;
  Rise();
}

// With no marker the ghost's own place stands in, which gives a distance of 0.
engine::Vector3 GhostCtrl::MarkerPosition() const {
  const engine::Transform* marker = curWaypointTr.Get();
  return marker ? marker->position() : transform().position();
}

void GhostCtrl::SetTarget() {
  const NaturalMngr* field = NaturalMngr::instance;
  const CaveEntryRock* rock = field && field->onCaveEntry ? field->caveEntryRock : nullptr;
  if (rock) {
    if (engine::Transform* marker = curWaypointTr.Get()) marker->SetPosition(rock->transform().position());
    creatureState = CreatureState::Patrol;
    beginTracing = false;
    target = curWaypointTr;
  } else {
    if (engine::Transform* marker = curWaypointTr.Get()) marker->SetPosition(transform().position());
    creatureState = CreatureState::Trace;
    target = playerTr;
    beginTracing = true;
  }
  // The agent only carries the speed: the ghost moves its own transform.
  if (agent) agent->SetSpeed(walkSpeed);
  SetWalkClipSpeed(walkSpeed * walkAniSpeed);
  // Set before the routines start, since both loop only while it is true.
  isLive = true;
  // FadeAway turns the collider off, so a ghost used again needs it back here.
  if (thisCollider) thisCollider->SetEnabled(true);
  StartRoutine(kStateRoutine, CheckCreatureState());
  StartRoutine("Moving", Moving());
}

engine::Routine GhostCtrl::Moving() {
  while (isLive) {
    // An attack or a hurt holds the ghost still and unturning until CheckCreatureState next picks
    // Patrol or Trace.
    if (creatureState == CreatureState::Patrol || creatureState == CreatureState::Trace) {
      engine::Transform& self = transform();
      // The step follows the present heading and the turn comes after it, so the ghost swings
      // round in a curve. At speed 2 a frame of 0.02 s moves it 0.04 units.
      self.SetPosition(self.position() + self.forward() * (engine::Time::deltaTime * curSpeed));
      if (const engine::Transform* goal = target.Get()) TurnTowards(goal->position());
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine GhostCtrl::CheckCreatureState() {
  while (isLive) {
    const engine::Vector3 self = transform().position();
    distance = Distance(MarkerPosition(), self);
    if (beginTracing) {
      // The tie to the marker is tested before the player: with a limit of 30, a ghost 31 units
      // from its marker fades even if the player is beside it.
      if (distance > creature.limitWaypointDist) {
        FadeAway(false);
      } else {
        distance = Distance(PlayerPosition(), self);
        // The nearer range has to be tested first. With atkDist 2 and traceDist 15, a player at
        // 1.5 is attacked, one at 10 is chased and one at 20 is lost.
        if (distance <= creature.atkDist) {
          if (animation) animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
          creatureState = CreatureState::Attack;
          Fade(ani.attack_Ani, 0.1f);
        } else if (distance <= creature.traceDist) {
          creatureState = CreatureState::Trace;
          curSpeed = runSpeed;
          SetWalkClipSpeed(runSpeed * walkAniSpeed);
          target = playerTr;
          Fade(ani.walk_Ani, 0.1f);
        } else {
          FadeAway(false);
        }
      }
    } else if (distance <= creature.atkDist) {
      // At the cave entry: it goes in.
      FadeAway(false);
    } else {
      creatureState = CreatureState::Patrol;
      curSpeed = walkSpeed;
      SetWalkClipSpeed(walkSpeed * walkAniSpeed);
      target = curWaypointTr;
      Fade(ani.walk_Ani, 0.1f);
    }
    // FadeAway may have ended the life in this very pass, so the loop leaves without another wait.
    if (!isLive) co_return;
    co_await (beginTracing ? delayFrame07 : delayFrame1);
  }
}

void GhostCtrl::StartTracing() {
  Fade(ani.walk_Ani, 0.2f);
  const engine::Vector3 at = transform().position();
  // The marker becomes the centre of the stray limit, at height 0. Height counts in the distance:
  // a ghost at (10, 2, 5) starts 2 units from its marker, not 0.
  if (engine::Transform* marker = curWaypointTr.Get()) marker->SetPosition({at.x, 0, at.z});
  beginTracing = true;
  target = playerTr;
}

void GhostCtrl::Attack() {
  if (!isLive || !PlayerAlive()) return;
  // Measured anew, because the player may have moved since the state loop chose to attack.
  distance = Distance(PlayerPosition(), transform().position());
  if (distance <= creature.atkDist) HurtPlayer(atkPower);
}

bool GhostCtrl::HurtFromPlayer(float damage) {
  Inventory* bag = Inventory::instance;
  // The index is checked against both ends and the slot for being filled before the held item is
  // read. A sword blow of 5 then counts as 500.
  const bool slotted = bag && bag->selectActSlotIndex >= 0 &&
                       static_cast<size_t>(bag->selectActSlotIndex) < bag->slotScripts.size() &&
                       bag->slotScripts[static_cast<size_t>(bag->selectActSlotIndex)];
  if (slotted && bag->HeldItem().itemID == kEnchantedSwordID) damage *= kSwordFactor;
  Hurt(damage);
  return true;
}

bool GhostCtrl::Hurt(float damage) {
  // A fading ghost keeps its hp but is no longer there to hit: it fades once.
  if (!CanBeHit()) return false;
  // Comes before the hurt state and clip, as StartTracing fades to the walk clip. A ghost bound
  // for the rock turns on the player from here on.
  if (!beginTracing) StartTracing();
  creatureState = CreatureState::Hurt;
  Fade(ani.hurt_Ani, 0.2f);
  StartRoutine(ChangeMaterial());
  hp -= damage;
  // Returns true only for a ghost that took the hit and lives. A hit of 10 on 10 hp leaves 0,
  // which is death.
  if (hp > 0) return true;
  hp = 0;
  FadeAway(true);
  return false;
}

// The flag only chooses the sound; a killed ghost and one that lost its prey fade alike.
void GhostCtrl::FadeAway(bool death) {
  CreatureFeedback::Sound3D(death ? sound_Dead : sound_FadeAway, transform().position());
  isLive = false;
  if (thisCollider) thisCollider->SetEnabled(false);
  creatureState = CreatureState::Death;
  if (animation) animation->Blend("Dead", 1.0f, 0.0f);
  StartRoutine("PushObjectPool", PushObjectPool());
}

engine::Routine GhostCtrl::PushObjectPool() {
  co_await engine::Seconds{kFadeSeconds};
  gameObject().SetActive(false);
}

}  // namespace dv
