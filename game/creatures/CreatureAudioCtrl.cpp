/*
 * Receives a model's clip events as named messages and passes them to the creature's hit, target
 * choice, sounds and seed drop. Awake finds the creature, binds the handlers and checks the clips;
 * from then on the events drive it, apart from Growl, a routine that each showing starts for
 * creatures that growl. The handlers read the creature's live state when the event arrives.
 */
#include "game/creatures/CreatureAudioCtrl.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "game/creatures/CaveBoss_Dragon.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/creatures/NPCMngr.h"
#include "game/inventory/drops/DropItemMngr.h"

namespace dv {
namespace {

constexpr int kSeedID = 126;

}  // namespace

void CreatureAudioCtrl::Awake() {
  creatureBase = GetComponentInParent<CreatureBase>();
  OnMessage("AttackOn", [this] { AttackOn(); });
  OnMessage("WalkSound", [this] { WalkSound(); });
  OnMessage("BoomberSound", [this] { BoomberSound(); });
  OnMessage("HurtOn", [this] { HurtOn(); });
  OnMessage("DeadOn", [this] { DeadOn(); });
  OnMessage("SeedDrop", [this] { SeedDrop(); });
  OnMessage("SetTarget", [this] { SetTarget(); });
  OnMessage("FinishDead", [] {});
  OnMessage("IdleOn", [] {});
  // Comes after creatureBase is found, because the dragon's exemption depends on it.
  CheckClips();
}

// Reports and changes nothing else. A model without an Animation counts as lacking each required
// event, so a creature other than the dragon logs three errors.
void CreatureAudioCtrl::CheckClips() const {
  const engine::Animation* animation = GetComponent<engine::Animation>();
  for (const RequiredEvent& required : kRequiredEvents) {
    // The dragon's fire breath is its attack: its fire box burns, no blow lands.
    if (std::string_view(required.event) == "AttackOn" && dynamic_cast<const CaveBoss_Dragon*>(creatureBase)) continue;
    const engine::AnimationState* state = animation ? animation->GetState(required.clip) : nullptr;
    const bool carried =
        state && std::any_of(state->clip().events.begin(), state->clip().events.end(),
                             [&](const engine::AnimationEvent& e) { return e.functionName == required.event; });
    if (!carried)
      engine::Log::Error("CreatureAudioCtrl: the clips of " + gameObject().name() + " lack \"" + required.event +
                         "\" on \"" + required.clip + "\"");
  }
}

void CreatureAudioCtrl::OnEnable() {
  if (creatureBase && creatureBase->isGrowl) StartRoutine("Growl", Growl());
}

void CreatureAudioCtrl::AttackOn() {
  if (!creatureBase) return;
  creatureBase->Attack();
  CreatureFeedback::Sound3D(crtAudio.attack, transform().position());
  // The mode CreatureBase::OnEnable also sets, so each blow leaves the model in it.
  if (engine::Animation* animation = creatureBase->animation)
    animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;
}

void CreatureAudioCtrl::WalkSound() {
  if (!creatureBase) return;
  const auto state = creatureBase->creatureState;
  if (state == CreatureBase::CreatureState::Patrol || state == CreatureBase::CreatureState::Trace)
    CreatureFeedback::Sound3D(crtAudio.walk, transform().position());
}

// Plays the walk sound in whatever state the creature is, where WalkSound keeps to Patrol and
// Trace.
void CreatureAudioCtrl::BoomberSound() { CreatureFeedback::Sound3D(crtAudio.walk, transform().position()); }

void CreatureAudioCtrl::HurtOn() { CreatureFeedback::Sound3D(crtAudio.hurt, transform().position()); }

void CreatureAudioCtrl::DeadOn() { CreatureFeedback::Sound3D(crtAudio.death, transform().position()); }

void CreatureAudioCtrl::SeedDrop() {
  if (!creatureBase || creatureBase->creature.creatureType != Creature::CreatureType::Animal) return;
  // A draw of 0, 1 or 2 goes on to the drop; 3 or more ends here.
  if (engine::Random::Range(0, 10) > 2) return;
  if (DropItemMngr::instance)
    DropItemMngr::instance->DropItem(kSeedID, transform().position() + engine::Vector3(0, 1, 0));
}

void CreatureAudioCtrl::SetTarget() {
  if (creatureBase && creatureBase->creature.creatureType == Creature::CreatureType::Ghost) creatureBase->SetTarget();
}

engine::Routine CreatureAudioCtrl::Growl() {
  while (creatureBase && creatureBase->isLive) {
    // Read again on each pass, so a changed range applies from the next wait.
    const engine::Vector2 wait = NPCMngr::instance ? NPCMngr::instance->waitGrowlSound : engine::Vector2(10, 25);
    co_await engine::Seconds{engine::Random::Range(wait.x, wait.y)};
    using S = CreatureBase::CreatureState;
    const S state = creatureBase->creatureState;
    // The creature may have died or begun to fight during the wait, so life and state are tested
    // again. A growl that falls in an attack is skipped, not postponed.
    if (creatureBase->isLive && (state == S::Idle || state == S::Patrol || state == S::Trace))
      CreatureFeedback::Sound3D(crtAudio.walk, transform().position());
  }
}

}  // namespace dv
